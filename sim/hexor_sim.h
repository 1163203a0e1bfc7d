// Hexor simulator: plays the instrument on a pseudo-terminal.
//
// The simulator runs its own thread that serves the master side of a pty;
// clients open devicePath() (the slave side) like any serial device.
// All public methods are thread-safe.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hexorsim {

// Factory defaults of the 32 setup parameters E00..E31.
std::array<int, 32> FactorySetup();

struct Options {
    int typeCode = 129;               // parameter E07
    std::string version = "HX-3.0b";  // "VEA" text, holds "3.0"
    char address = 'A';               // answers to "@" with this address
    std::array<int, 32> setup = FactorySetup();
    bool pace = false;         // write at wire speed, 1.04 ms per character
    bool echo = false;         // every request comes back on the line first
    bool unsolicited = false;  // register updates ("RVA") by themselves, PU/PD
    std::string linkPath;      // publish devicePath() as this symlink ("" = none)
    bool log = false;          // frames received and sent are printed on stderr
    // Setup parameters that keep their value when written (a write the
    // instrument refuses); the write is answered with the kept value.
    std::vector<int> readOnlySetup;
    // The line hangs up (as Fault::HangUp) at the first request whose
    // command and operands start with this text, e.g. "VE?" or "RV?G",
    // instead of answering it ("" = never).
    std::string hangUpOn;
    // From the first request whose command and operands start with this
    // text on, nothing is answered (that request included): an instrument
    // switched off behind a live adapter ("" = never).
    std::string silentFrom;
    // At the first request whose command and operands start with `runOn`,
    // `runCommand` runs with /bin/sh (to its end) before the request is
    // answered: a test's hook into a request under way ("" = never).
    std::string runOn;
    std::string runCommand;
};

enum class Fault {
    None,
    Silent,        // answers nothing
    BadChecksum,   // answers with a corrupt checksum character
    SplitAnswers,  // each answer goes out in several writes with gaps
    Noise,         // noise bytes (no LF) are written between frames
    Late,          // each answer leaves 700 ms after its request, just after
                   // the 500 ms a client waits for it; requests are still
                   // taken as they come (lines the instrument sends by
                   // itself are not held back)
    HangUp,        // the line hangs up once, as when the adapter is pulled
                   // (readers see end of file, writes fail); a client that
                   // opens the device anew is answered again. Without the
                   // privilege to hang up a terminal (root), the device
                   // comes back under a new path, as after Vanish.
    Vanish,        // the device goes away, its path with it; any other
                   // fault brings it back on a new device (a re-plug), the
                   // link path (Options::linkPath) follows it
};

class Simulator {
public:
    explicit Simulator(Options options = {});
    ~Simulator();  // stops
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    void start();  // opens the pty, starts serving; throws std::runtime_error
    void stop();
    std::string devicePath() const;  // slave side, e.g. /dev/pts/7

    // Faults can be switched at any time; throws std::runtime_error when a
    // vanished device cannot come back.
    void setFault(Fault fault);
    // Number of answers to corrupt before answering cleanly again when the
    // fault is BadChecksum (0 = corrupt all).
    void setBadChecksumCount(int count);

    // Inspection and control of the instrument's state.
    std::vector<std::string> receivedFrames() const;  // every complete frame received, STX..LF
    void clearReceived();
    int parameter(int number) const;  // E parameter (0..31 setup, 7 type code)
    void setParameter(int number, int value);
    std::string registerValue(char code) const;  // current value text of register `code`
    void setRegisterValue(char code, const std::string& value);
    std::vector<std::string> keyEvents() const;  // "KDCB3", "KUC", ... in order
    // Writes one line (framed with STX, second char, address, checksum, LF)
    // whose text after the address is `payload`, e.g. "PD" or "RVAF 45.0".
    void sendLine(const std::string& payload);

    // Display-mode character, the one "RMA" answers carry ("1".."4").
    char displayMode() const;
    // Adds a register (or redefines the one with that code) holding plain text.
    void addRegister(char code, const std::string& name, char interval, const std::string& value);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hexorsim
