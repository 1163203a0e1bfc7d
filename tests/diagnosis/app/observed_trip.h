#pragma once

// Passes the window's calls on to the real component and records them; a
// hook can act just before a call reaches the component, and another can
// answer in its place (an instrument that refuses, vanishes or comes back).

#include "trip_component.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace diag::test {

struct TripCall {
    std::string method;  // "Get" or "Send"
    std::string reg;
    std::string command;
    std::string result;  // the value text, or "True"/"False"
    int depth = 0;       // 1 for a call made while none was in progress
};

class ObservedTrip final : public TripComponent {
public:
    explicit ObservedTrip(TripComponent& inner) : inner_(inner) {}

    std::vector<TripCall> calls;
    std::function<void(const TripCall&)> before;
    std::function<void(const TripCall&)> after;
    // When it gives an answer the call does not reach the component: the
    // value text for Get, "True" or "False" for Send.
    std::function<std::optional<std::string>(const TripCall&)> answer;

    bool Send_trip_command(std::string_view reg, std::string_view command) override
    {
        TripCall call{"Send", std::string(reg), std::string(command), {}, ++depth_};
        Leave leave{depth_};
        if (before) before(call);
        const std::optional<std::string> given = answer ? answer(call) : std::nullopt;
        const bool result = given ? *given == "True" : inner_.Send_trip_command(reg, command);
        call.result = result ? "True" : "False";
        calls.push_back(call);
        if (after) after(call);
        return result;
    }

    std::string Get_trip_value(std::string_view reg) override
    {
        TripCall call{"Get", std::string(reg), {}, {}, ++depth_};
        Leave leave{depth_};
        if (before) before(call);
        const std::optional<std::string> given = answer ? answer(call) : std::nullopt;
        call.result = given ? *given : inner_.Get_trip_value(reg);
        calls.push_back(call);
        if (after) after(call);
        return call.result;
    }

    // The calls as "Get reg" / "Send reg command" lines.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            out.push_back(c.method == "Get" ? "Get " + c.reg : "Send " + c.reg + " " + c.command);
        }
        return out;
    }

private:
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    };
    TripComponent& inner_;
    int depth_ = 0;
};

}  // namespace diag::test
