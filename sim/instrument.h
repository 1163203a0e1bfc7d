// The Hexor as a state machine: parameters, registers, keys and clock, and the
// answers it gives to requests. No I/O and no threads; time comes in as an
// argument so that the behaviour is reproducible.
#pragma once

#include "hexor_sim.h"
#include "sim_frame.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hexorsim {

class Instrument {
public:
    using Clock = std::chrono::steady_clock;

    // `secondsOfDay` is the local time of day at `start`, for the clock.
    Instrument(const Options& options, Clock::time_point start, double secondsOfDay);

    char address() const { return address_; }

    // Whether a sound request is meant for this instrument: its own address,
    // or the identification query to "@".
    bool isAddressed(const Request& request) const;

    // Acts on a request; returns the answer payloads (text after the address).
    std::vector<std::string> handle(const Request& request, Clock::time_point now);

    // Lines the instrument sends by itself (display mode changes).
    std::vector<std::string> takeEvents();
    // Register updates that are due at `now`, as "RVA" payloads; each register
    // is then due again after its update interval.
    std::vector<std::string> takeDueUpdates(Clock::time_point now);
    std::optional<Clock::time_point> nextUpdate() const;
    void scheduleUpdates(Clock::time_point from);

    int parameter(char type, long number) const;
    void setParameter(char type, long number, int value);

    std::string registerValue(char code, Clock::time_point now) const;
    // Freezes the register at this text until the instrument writes it itself.
    void setRegisterValue(char code, const std::string& value);
    void addRegister(char code, const std::string& name, char interval, const std::string& value);
    std::string registerCodes() const;

    char displayMode() const { return displayMode_; }
    std::vector<std::string> keyEvents() const { return keyEvents_; }

private:
    enum class Kind { Text,
                      Speed,
                      Distance,
                      Fuel,
                      Clock };
    struct Register {
        char code;
        std::string name;
        char interval;  // '0' + tenths of seconds
        Kind kind;
        std::optional<std::string> frozen;  // text set from outside
        std::string text;                   // value of a Text register
        long base = 0;                      // Distance: tenths of a km at baseTime
        Clock::time_point baseTime{};
        Clock::time_point nextDue{};
    };

    Register* find(char code);
    const Register* find(char code) const;
    double secondsSinceStart(Clock::time_point now) const;
    std::string valueText(const Register& reg, Clock::time_point now) const;

    std::string answerParameters(char type, long number) const;
    std::vector<std::string> readParameters(const std::string& operands) const;
    std::vector<std::string> writeParameter(const std::string& operands);
    std::vector<std::string> readRegister(const std::string& operands, Clock::time_point now) const;
    std::vector<std::string> interval(const std::string& operands) const;
    void writeRegister(const std::string& operands, Clock::time_point now);
    void pressKey(const std::string& key, Clock::time_point now);
    void resetDistance(char code, Clock::time_point now);

    char address_;
    std::string version_;
    Clock::time_point start_;
    double clockBase_;  // seconds of day shown at clockSetAt_
    Clock::time_point clockSetAt_;
    char displayMode_ = '1';
    std::map<char, std::map<long, int>> parameters_;
    std::vector<int> readOnlySetup_;
    std::vector<Register> registers_;
    std::vector<std::string> keyEvents_;
    std::vector<std::string> events_;
};

// Reads a number as the instrument does: blanks dropped, an optional sign,
// then the digits up to the first other character. nullopt without digits or
// beyond the long range.
std::optional<long> ReadNumber(const std::string& text);

}  // namespace hexorsim
