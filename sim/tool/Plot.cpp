#include "sim/tool/Plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/KeyNames.h"
#include "sim/Timeline.h"
#include "sim/tool/KeyNames.h"
#include "toggle/ToggleScript.h"

namespace sim {
namespace {

// The picture's size and the plotting area inside it, in pixels. The margins hold the
// title and key names above, the tick labels and axis names left and below.
constexpr double IMAGE_WIDTH = 800;
constexpr double IMAGE_HEIGHT = 400;
constexpr double AREA_LEFT = 70;
constexpr double AREA_RIGHT = 780;
constexpr double AREA_TOP = 60;
constexpr double AREA_BOTTOM = 330;
// About how many ticks each axis gets; the step is rounded to a 1, 2, 2.5 or 5 multiple.
constexpr double TIME_TICKS = 10;
constexpr double SCALE_TICKS = 5;

constexpr const char* LINE_COLOUR = "#1565c0";
constexpr const char* RELEASE_COLOUR = "#c60";

// A round step close to span / ticks: 1, 2, 2.5 or 5 times a power of ten.
double NiceStep(double span, double ticks) {
    const double rough = span / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double multiple : {1.0, 2.0, 2.5, 5.0}) {
        if (multiple * power >= rough) {
            return multiple * power;
        }
    }
    return 10.0 * power;
}

std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A coordinate in pixels, fine enough to read a point back to well under a millisecond.
std::string Px(double value) {
    return Format("%.3f", value);
}

// Text safe inside an SVG element or attribute.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string Line(double x1, double y1, double x2, double y2, const std::string& attributes = "") {
    return "<line x1=\"" + Px(x1) + "\" y1=\"" + Px(y1) + "\" x2=\"" + Px(x2) + "\" y2=\"" +
           Px(y2) + "\"" + attributes + "/>";
}

std::string Text(double x, double y, const std::string& attributes, const std::string& text) {
    return "<text x=\"" + Px(x) + "\" y=\"" + Px(y) + "\"" + attributes + ">" + Escaped(text) +
           "</text>";
}

// Where data lands in the plotting area.
struct Axes {
    double endMs;    // the time at the right edge; 0 is at the left
    double lowest;   // the time scale at the bottom edge
    double highest;  // the time scale at the top edge
    double X(double ms) const { return AREA_LEFT + ms * (AREA_RIGHT - AREA_LEFT) / endMs; }
    double Y(double timeScale) const {
        return AREA_BOTTOM - (timeScale - lowest) * (AREA_BOTTOM - AREA_TOP) / (highest - lowest);
    }
};

// Grid lines, tick labels and axis names: seconds below, time-scale units on the left.
std::string DrawAxes(const Axes& axes, double scaleStep) {
    std::string grid = "<g class=\"grid\" stroke=\"#ddd\">\n";
    std::string labels = "<g class=\"labels\">\n";
    const double timeStepMs = NiceStep(axes.endMs, TIME_TICKS);
    // The small slack keeps the last tick despite rounding in the sums.
    for (double ms = 0; ms <= axes.endMs + timeStepMs / 1e6; ms += timeStepMs) {
        grid += Line(axes.X(ms), AREA_TOP, axes.X(ms), AREA_BOTTOM) + "\n";
        labels += Text(axes.X(ms), AREA_BOTTOM + 18, " class=\"time-tick\" text-anchor=\"middle\"",
                       Format("%g", ms / 1000)) +
                  "\n";
    }
    for (double scale = axes.lowest; scale <= axes.highest + scaleStep / 1e6; scale += scaleStep) {
        grid += Line(AREA_LEFT, axes.Y(scale), AREA_RIGHT, axes.Y(scale)) + "\n";
        labels +=
            Text(AREA_LEFT - 8, axes.Y(scale),
                 " class=\"scale-tick\" text-anchor=\"end\" dy=\"0.35em\"", Format("%g", scale)) +
            "\n";
    }
    labels += Text((AREA_LEFT + AREA_RIGHT) / 2, AREA_BOTTOM + 40, " text-anchor=\"middle\"",
                   "time (s)") +
              "\n";
    labels += "<text transform=\"translate(20 " + Px((AREA_TOP + AREA_BOTTOM) / 2) +
              ") rotate(-90)\" text-anchor=\"middle\">time scale (1 = normal speed)</text>\n";
    const std::string frame = "<rect x=\"" + Px(AREA_LEFT) + "\" y=\"" + Px(AREA_TOP) +
                              "\" width=\"" + Px(AREA_RIGHT - AREA_LEFT) + "\" height=\"" +
                              Px(AREA_BOTTOM - AREA_TOP) + "\" fill=\"none\" stroke=\"#444\"/>\n";
    return grid + "</g>\n" + labels + "</g>\n" + frame;
}

// A dashed line at each release, the key named above the area; hovering tells the time.
std::string DrawReleases(const Axes& axes, const std::vector<const HostCall*>& releases) {
    std::string svg = "<g class=\"key-releases\" stroke=\"" + std::string(RELEASE_COLOUR) +
                      "\" stroke-dasharray=\"4 3\">\n";
    for (const HostCall* release : releases) {
        const std::uint32_t code = release->key.keyCode;
        const double at = axes.X(static_cast<double>(release->atMs));
        const std::string_view name = common::KeyName(code);
        svg += "<g><title>" + std::to_string(release->atMs) + " ms: key " +
               Escaped(DescribeKey(code)) + " released</title>" +
               Line(at, AREA_TOP - 4, at, AREA_BOTTOM) +
               Text(at, AREA_TOP - 8,
                    " text-anchor=\"middle\" stroke=\"none\" fill=\"" +
                        std::string(RELEASE_COLOUR) + "\"",
                    name.empty() ? Format("0x%02X", code) : std::string(name)) +
               "</g>\n";
    }
    return svg + "</g>\n";
}

std::string DrawLegend() {
    const double y = AREA_BOTTOM + 50;
    return "<g class=\"legend\">\n" +
           Line(AREA_RIGHT - 230, y, AREA_RIGHT - 205, y,
                " stroke=\"" + std::string(LINE_COLOUR) + "\" stroke-width=\"2\"") +
           Text(AREA_RIGHT - 200, y + 4, "", "time scale") +
           Line(AREA_RIGHT - 120, y, AREA_RIGHT - 95, y,
                " stroke=\"" + std::string(RELEASE_COLOUR) + "\" stroke-dasharray=\"4 3\"") +
           Text(AREA_RIGHT - 90, y + 4, "", "key release") + "\n</g>\n";
}

}  // namespace

std::string PlotTimeScale(const Scenario& scenario, const std::vector<HostCall>& calls) {
    struct Step {
        std::uint64_t atMs;
        float timeScale;
    };
    std::vector<Step> steps;
    std::vector<const HostCall*> releases;
    std::uint64_t endMs = std::max<std::uint64_t>(scenario.lengthMs, 1);
    double lowest = 0;  // the axis always shows 0 and normal speed
    double highest = NORMAL_TIME_SCALE;
    for (const HostCall& call : calls) {
        endMs = std::max(endMs, call.atMs);
        float timeScale = 0;
        if (TimeScaleOf(call, timeScale)) {
            steps.push_back({call.atMs, timeScale});
            if (std::isfinite(timeScale)) {
                lowest = std::min(lowest, static_cast<double>(timeScale));
                highest = std::max(highest, static_cast<double>(timeScale));
            }
        } else if (call.kind == HostCall::Kind::KeyboardEvent &&
                   call.key.action == KeyAction::Release) {
            releases.push_back(&call);
        }
    }
    const double scaleStep = NiceStep(highest - lowest, SCALE_TICKS);
    // A step of headroom above the highest value, so that the line never runs along the
    // frame; below zero the same below the lowest.
    const double bottom = lowest < 0 ? std::floor(lowest / scaleStep) * scaleStep - scaleStep : 0;
    const double top = std::floor(highest / scaleStep) * scaleStep + scaleStep;
    const Axes axes{static_cast<double>(endMs), bottom, top};

    // The step line: normal speed from the start, then a vertical stroke for each change
    // (of zero length when the value stays), one after the other when several fall on the
    // same time.
    std::string points = Px(axes.X(0)) + "," + Px(axes.Y(NORMAL_TIME_SCALE));
    std::uint64_t lastMs = 0;
    float current = NORMAL_TIME_SCALE;
    const auto point = [&](std::uint64_t atMs, float timeScale) {
        double shown = timeScale;
        if (!std::isfinite(timeScale)) {
            shown = timeScale < 0 ? axes.lowest : axes.highest;
        }
        points += " " + Px(axes.X(static_cast<double>(atMs))) + "," + Px(axes.Y(shown));
        lastMs = atMs;
    };
    for (const Step& step : steps) {
        if (step.atMs != lastMs) {
            point(step.atMs, current);
        }
        point(step.atMs, step.timeScale);
        current = step.timeScale;
    }
    if (endMs != lastMs) {
        point(endMs, current);
    }

    const std::string title = "Time scale over time: " + scenario.name;
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Px(IMAGE_WIDTH) + "\" height=\"" +
           Px(IMAGE_HEIGHT) + "\" viewBox=\"0 0 " + Px(IMAGE_WIDTH) + " " + Px(IMAGE_HEIGHT) +
           "\" font-family=\"sans-serif\" font-size=\"12\">\n<title>" + Escaped(title) +
           "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n" +
           Text(AREA_LEFT, 20, " font-size=\"15\"", title) + "\n" + DrawAxes(axes, scaleStep) +
           DrawReleases(axes, releases) + "<polyline class=\"time-scale\" fill=\"none\" stroke=\"" +
           LINE_COLOUR + "\" stroke-width=\"2\" points=\"" + points + "\"/>\n" + DrawLegend() +
           "</svg>\n";
}

}  // namespace sim
