/*
 * Sends process and thread notifications to the plug-in's entry point through a simulated host,
 * then reads back the calls the host recorded. Attach has to register the script before the
 * keyboard handler, and detach has to undo both in that same order. Each test calls
 * ResetPluginState before it makes its own host, because the plug-in's state outlives a single
 * test.
 */
#include "entry/PluginEntry.h"

#include <gtest/gtest.h>

#include "input/KeyTable.h"
#include "sim/SimHost.h"
#include "sim/WorkingFolder.h"
#include "support/PluginState.h"
#include "toggle/ToggleScript.h"

namespace {

using Kind = sim::HostCall::Kind;

// Reduces the calls to their kinds, so that one comparison checks both their number and their
// order.
std::vector<Kind> KindsOf(const std::vector<sim::HostCall>& calls) {
    std::vector<Kind> kinds;
    for (const sim::HostCall& call : calls) {
        kinds.push_back(call.kind);
    }
    return kinds;
}

TEST(PluginEntry, AttachRegistersTheScriptThenTheKeyboardHandler) {
    ResetPluginState();
    sim::SimHost host;
    EXPECT_EQ(host.Notify(PluginEntry, REASON_PROCESS_ATTACH), 1);

    // An ASSERT, because the lines below index the first two calls and must not run if there are
    // fewer.
    ASSERT_EQ(KindsOf(host.Calls()),
              (std::vector{Kind::ScriptRegister, Kind::KeyboardHandlerRegister}));
    EXPECT_EQ(host.Calls()[0].module, host.Module());
    EXPECT_EQ(host.Calls()[0].script, &RunToggleScript);
    EXPECT_EQ(host.Calls()[1].handler, &HandleKeyboardEvent);
    EXPECT_EQ(host.RegisteredScript(), &RunToggleScript);
    EXPECT_EQ(host.KeyboardHandlers(), std::vector<KeyboardHandler>{&HandleKeyboardEvent});
}

TEST(PluginEntry, DetachUnregistersTheScriptThenTheSameHandler) {
    sim::WorkingFolder folder;  // the running script creates its settings file here
    ResetPluginState();
    sim::SimHost host;
    host.Notify(PluginEntry, REASON_PROCESS_ATTACH);
    host.RunUntil(100);  // the script is running and waiting when the detach comes
    EXPECT_EQ(host.Notify(PluginEntry, REASON_PROCESS_DETACH), 1);

    std::vector<sim::HostCall> unregistrations;
    // The list also holds the registrations made at attach, so only the two unregistering kinds
    // are picked out, in their recorded order.
    for (const sim::HostCall& call : host.Calls()) {
        if (call.kind == Kind::ScriptUnregister || call.kind == Kind::KeyboardHandlerUnregister) {
            unregistrations.push_back(call);
        }
    }
    ASSERT_EQ(KindsOf(unregistrations),
              (std::vector{Kind::ScriptUnregister, Kind::KeyboardHandlerUnregister}));
    EXPECT_EQ(unregistrations[0].module, host.Module());
    EXPECT_EQ(unregistrations[1].handler, &HandleKeyboardEvent);
    EXPECT_EQ(host.RegisteredScript(), nullptr);
    EXPECT_TRUE(host.KeyboardHandlers().empty());
}

TEST(PluginEntry, ThreadNotificationsDoNothing) {
    ResetPluginState();
    sim::SimHost host;
    EXPECT_EQ(host.Notify(PluginEntry, REASON_THREAD_ATTACH), 1);
    EXPECT_EQ(host.Notify(PluginEntry, REASON_THREAD_DETACH), 1);
    EXPECT_TRUE(host.Calls().empty());
}

}  // namespace
