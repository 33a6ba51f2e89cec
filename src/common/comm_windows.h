// The two windows that the transfer code drives while it talks to a relay:
// the progress window "BarraProgreso" and the communication monitor
// "DebugCom" (debug mode only). Core code reaches them through these
// interfaces; the GUI installs the real windows, and until then (and in core
// tests) windows kept in memory record what they are told.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace common {

class ProgressWindow {
public:
    virtual ~ProgressWindow() = default;
    // Loads the window: bar labels from the dictionary, both bars drawn at 0,
    // the window shown (not modal). The caption reads "Progresando..." until
    // the caller sets another.
    virtual void load() = 0;
    virtual void setCaption(const std::string& caption) = 0;
    virtual void show() = 0;
    virtual void refresh() = 0;
    // Percentage of the whole transfer; shows the window. Outside 0 to 100 it
    // only beeps.
    virtual void PerCntTot(std::int16_t percent) = 0;
    // Percentage of the current group; never shows the window. Outside 0 to
    // 100 it only beeps.
    virtual void PerCntCur(std::int16_t percent) = 0;
    virtual void unload() = 0;
};

class CommMonitor {
public:
    virtual ~CommMonitor() = default;
    // Loads the window if needed and shows it (not modal).
    virtual void show() = 0;
    // The send log (Text1) and the receive log (Text2), read and replaced whole.
    virtual std::string Text1() const = 0;
    virtual void Text1(const std::string& text) = 0;
    virtual std::string Text2() const = 0;
    virtual void Text2(const std::string& text) = 0;
    virtual void refresh() = 0;
    virtual void unload() = 0;
};

// In memory: the state a real window would show.
class MemoryProgressWindow : public ProgressWindow {
public:
    void load() override;
    void setCaption(const std::string& text) override { caption = text; }
    void show() override { shown = true; }
    void refresh() override {}
    void PerCntTot(std::int16_t percent) override;
    void PerCntCur(std::int16_t percent) override;
    void unload() override;

    bool loaded = false;
    bool shown = false;
    std::string caption;
    std::int16_t total = 0;
    std::int16_t current = 0;
};

class MemoryCommMonitor : public CommMonitor {
public:
    void show() override { shown = true; }
    std::string Text1() const override { return sent; }
    void Text1(const std::string& text) override { sent = text; }
    std::string Text2() const override { return received; }
    void Text2(const std::string& text) override { received = text; }
    void refresh() override {}
    void unload() override;

    bool shown = false;
    std::string sent, received;
};

// True when a percentage can be drawn; otherwise the caller beeps.
bool PercentageInRange(std::int16_t percent);

// The program-wide windows; the memory ones until the GUI installs its own.
ProgressWindow& progressWindow();
void installProgressWindow(ProgressWindow* window);  // nullptr: the memory one
CommMonitor& commMonitor();
void installCommMonitor(CommMonitor* monitor);  // nullptr: the memory one

}  // namespace common
