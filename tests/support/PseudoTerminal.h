// A program running on the slave side of a pseudo-terminal, as a player at a terminal runs
// it; the test holds the master side (the keyboard and the screen) and a descriptor of the
// slave (to read its modes). Every wait is for what eventually appears, with a generous
// deadline, so a slow machine makes a test slower, not flaky.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class PseudoTerminal {
  public:
    // How long anything may take to show before a test gives up on it.
    static constexpr std::chrono::seconds DEADLINE{30};

    PseudoTerminal() = default;
    ~PseudoTerminal() { Stop(); }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Starts command (the program's path, then its arguments) on a terminal of columns
    // columns, in a session of its own with the terminal as its controlling terminal. Each
    // of environment's "NAME=VALUE" entries replaces the inherited variable of that name.
    void Start(const std::vector<std::string>& command,
               const std::vector<std::string>& environment = {}, unsigned short columns = 80);
    // Kills the program if it still runs, and waits for it.
    void Stop();

    void Type(const std::string& keys);
    pid_t Child() const { return child_; }
    termios SlaveModes() const;

    // Reads the screen until condition holds, or the deadline passes; whether it held.
    bool WaitUntil(const std::function<bool()>& condition);
    // Waits for the program to end, reading the screen meanwhile; its wait status, or -1
    // when it did not end in time.
    int WaitForExit();
    // Appends what the program wrote, waiting up to timeoutMs for it; false when nothing came.
    bool ReadScreen(int timeoutMs);

    std::string screen;     // everything the program wrote
    termios modesBefore{};  // the terminal's modes before the program started

  private:
    int master_ = -1;
    int slave_ = -1;
    pid_t child_ = -1;
    bool exited_ = false;
};
