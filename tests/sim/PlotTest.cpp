// The picture of a replay: its step line must tell the same story as the timeline.
#include "sim/tool/Plot.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "sim/ToolRunner.h"
#include "sim/WorkingFolder.h"
#include "toggle/ToggleScript.h"

namespace {

struct Point {
    std::uint64_t ms;
    float timeScale;
};

struct Step {
    std::uint64_t atMs;
    float timeScale;
};

// Equal when at the same millisecond and the same time scale up to the picture's resolution.
bool operator==(const Step& a, const Step& b) {
    return a.atMs == b.atMs && std::fabs(a.timeScale - b.timeScale) < 1e-4F;
}

void PrintTo(const Step& step, std::ostream* out) {
    *out << step.timeScale << " at " << step.atMs << " ms";
}

// The straight line through an axis' labels: value = offset + perPixel * pixels.
struct AxisScale {
    double offset = 0;
    double perPixel = 0;
    double operator()(double pixels) const { return offset + perPixel * pixels; }
};

// Reads an axis from its tick labels, <text x=".." y=".." class="NAME" ...>VALUE</text>,
// placed by x for the time axis and by y for the time-scale axis.
AxisScale ReadAxis(const std::string& svg, const std::string& name, bool byX) {
    const std::string start = "<text x=\"";
    const std::string classAttribute = "\" class=\"" + name + "\"";
    std::vector<std::pair<double, double>> ticks;  // pixels, value
    for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
        const std::size_t x = at + start.size();
        const std::size_t xEnd = svg.find("\" y=\"", x);
        const std::size_t y = xEnd + 5;
        const std::size_t yEnd = svg.find('"', y);
        const std::size_t tagEnd = svg.find('>', at);
        if (xEnd == std::string::npos || yEnd == std::string::npos || yEnd > tagEnd ||
            svg.compare(yEnd, classAttribute.size(), classAttribute) != 0) {
            continue;
        }
        const std::string value = svg.substr(tagEnd + 1, svg.find('<', tagEnd) - tagEnd - 1);
        const std::string pixels = byX ? svg.substr(x, xEnd - x) : svg.substr(y, yEnd - y);
        ticks.emplace_back(std::stod(pixels), std::stod(value));
    }
    if (ticks.size() < 2) {
        ADD_FAILURE() << "fewer than two " << name << " labels in\n" << svg;
        return {};
    }
    const auto [firstPixels, firstValue] = ticks.front();
    const auto [lastPixels, lastValue] = ticks.back();
    const double perPixel = (lastValue - firstValue) / (lastPixels - firstPixels);
    return {firstValue - perPixel * firstPixels, perPixel};
}

// The points of the SVG's time-scale step line, read off its axes.
std::vector<Point> StepLinePoints(const std::string& svg) {
    std::vector<Point> points;
    const std::size_t line = svg.find("<polyline class=\"time-scale\"");
    const std::size_t start = svg.find("points=\"", line);
    if (line == std::string::npos || start == std::string::npos) {
        ADD_FAILURE() << "no time-scale step line in\n" << svg;
        return points;
    }
    const AxisScale seconds = ReadAxis(svg, "time-tick", true);
    const AxisScale timeScale = ReadAxis(svg, "scale-tick", false);
    const std::size_t end = svg.find('"', start + 8);
    std::istringstream in(svg.substr(start + 8, end - start - 8));
    std::string pair;
    while (in >> pair) {
        const std::size_t comma = pair.find(',');
        const double x = std::stod(pair.substr(0, comma));
        const double y = std::stod(pair.substr(comma + 1));
        points.push_back({static_cast<std::uint64_t>(std::llround(seconds(x) * 1000)),
                          static_cast<float>(timeScale(y))});
    }
    return points;
}

// The steps of a step line: where it goes up or down, and to what. Fails the test unless the
// line runs from normal speed at 0 ms to endMs in horizontal and vertical strokes only.
std::vector<Step> StepsOf(const std::vector<Point>& points, std::uint64_t endMs) {
    std::vector<Step> steps;
    if (points.empty()) {
        ADD_FAILURE() << "the step line is empty";
        return steps;
    }
    EXPECT_EQ(points.front().ms, 0U);
    EXPECT_NEAR(points.front().timeScale, NORMAL_TIME_SCALE, 1e-4);
    EXPECT_EQ(points.back().ms, endMs);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Point& from = points[i - 1];
        const Point& to = points[i];
        EXPECT_LE(from.ms, to.ms) << "the line goes back in time at point " << i;
        if (from.ms == to.ms) {
            steps.push_back({to.ms, to.timeScale});
        } else {
            EXPECT_NEAR(from.timeScale, to.timeScale, 1e-4) << "a slanted stroke at point " << i;
        }
    }
    return steps;
}

sim::HostCall Release(std::uint64_t atMs, std::uint32_t code) {
    sim::HostCall call{};
    call.kind = sim::HostCall::Kind::KeyboardEvent;
    call.atMs = atMs;
    call.key = {atMs, code, sim::KeyAction::Release};
    return call;
}

sim::HostCall TimeScale(std::uint64_t atMs, float timeScale) {
    sim::HostCall call{};
    call.kind = sim::HostCall::Kind::NativeCall;
    call.atMs = atMs;
    call.hash = TIME_SCALE_NATIVE;
    call.arguments = {std::bit_cast<std::uint32_t>(timeScale)};
    return call;
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

TEST(Plot, StepsAtEveryTimeScaleChangeAndMarksTheReleases) {
    sim::Scenario scenario;
    scenario.name = "taps <fast> & slow.scenario";
    scenario.lengthMs = 5000;
    const std::vector<sim::HostCall> calls = {
        Release(600, 0x59),
        TimeScale(608, 0.25F),
        Release(1200, 0x70),
        Release(2500, 0x59),
        TimeScale(2512, 1.0F),
        TimeScale(2512, 2.5F),
        TimeScale(4000, std::numeric_limits<float>::infinity()),
        TimeScale(5000, 0.5F),
    };
    const std::string svg = sim::PlotTimeScale(scenario, calls);

    // Values off the axis (an infinite scale) are drawn at its top, here 3; a change at the
    // very end is a last step.
    EXPECT_EQ(
        StepsOf(StepLinePoints(svg), 5000),
        (std::vector<Step>{{608, 0.25F}, {2512, 1.0F}, {2512, 2.5F}, {4000, 3.0F}, {5000, 0.5F}}));
    EXPECT_EQ(Count(svg, " released</title>"), 3U);
    EXPECT_NE(svg.find("<title>1200 ms: key F1 (0x70) released</title>"), std::string::npos);
    EXPECT_NE(svg.find(">time (s)</text>"), std::string::npos);
    EXPECT_NE(svg.find("taps &lt;fast&gt; &amp; slow.scenario"), std::string::npos);
    EXPECT_EQ(svg.find("<fast>"), std::string::npos);
}

TEST(Plot, WithoutChangesIsOneLineAtNormalSpeed) {
    sim::Scenario scenario;
    scenario.lengthMs = 1;
    EXPECT_TRUE(StepsOf(StepLinePoints(sim::PlotTimeScale(scenario, {})), 1).empty());
}

TEST(Plot, CallsAfterTheScenarioStretchTheTimeAxis) {
    sim::Scenario scenario;
    scenario.lengthMs = 1000;
    EXPECT_EQ(StepsOf(StepLinePoints(sim::PlotTimeScale(scenario, {TimeScale(1500, 0.5F)})), 1500),
              (std::vector<Step>{{1500, 0.5F}}));
}

// The time-scale changes of a printed timeline: "     608 ms  TIME SCALE 0.25 (...)".
std::vector<Step> TimelineSteps(const std::string& timeline) {
    std::vector<Step> steps;
    std::istringstream lines(timeline);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t marker = line.find(" ms  TIME SCALE ");
        if (marker != std::string::npos) {
            steps.push_back({std::stoull(line.substr(0, marker)),
                             std::strtof(line.c_str() + marker + 16, nullptr)});
        }
    }
    return steps;
}

TEST(Plot, TheToolDrawsTheStepsOfItsTimeline) {
    sim::TempFolder folder;
    const std::string scenario = folder.Write("taps.scenario",
                                              "length 7000 ms\nframe 10 ms\n"
                                              "at 300 ms release key 0x59\n"
                                              "at 1500 ms release key 0x59\n"
                                              "at 1900 ms release key 0x41\n"
                                              "at 4000 ms release key 0x59\n");
    // A relative plot path is where the tool was started, not where the plug-in runs.
    const ToolRun run = RunTool("--plot taps.svg " + scenario, folder.Path().string());
    ASSERT_EQ(run.status, 0) << run.out;

    const std::vector<Step> timeline = TimelineSteps(run.out);
    EXPECT_EQ(timeline.size(), 3U) << run.out;
    const std::string svg = folder.Read("taps.svg");
    EXPECT_EQ(StepsOf(StepLinePoints(svg), 7000), timeline);
    EXPECT_EQ(Count(svg, " released</title>"), 4U);
}

TEST(Plot, AnUnwritablePlotFileIsAnError) {
    const ToolRun run = RunTool("--plot /nonexistent/folder/taps.svg");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("tavrinel-sim: /nonexistent/folder/taps.svg: cannot write the plot\n"),
              std::string::npos)
        << run.out;
}

}  // namespace
