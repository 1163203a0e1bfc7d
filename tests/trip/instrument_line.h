// ZEL_Trip on a scripted port whose far end is the simulator's instrument
// model, run in-process: every answer can be corrupted, held back or the
// request swallowed, one request at a time, without timing games.
#pragma once

#include "instrument.h"
#include "link_fixture.h"
#include "sim_frame.h"
#include "trip/ZEL_Trip.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace trip::testing {

class InstrumentLineFixture : public LinkFixture {
protected:
    // What the line does to one request and its answers.
    enum class Fate {
        Pass,     // the instrument acts and answers
        Corrupt,  // the instrument acts; its answers carry a wrong checksum
        Mute,     // the instrument acts; its answers are lost
        Swallow,  // the request never reaches the instrument
    };

    void SetUp() override
    {
        LinkFixture::SetUp();
        instrument = std::make_unique<hexorsim::Instrument>(hexorsim::Options{}, hexorsim::Instrument::Clock::now(),
                                                            clock.now());
        line->responder = [this](const std::string& written) { return respond(written); };
    }

    // The next `count` answers to requests whose command and operands begin
    // with `prefix` (e.g. "RM?", "M4?E07", "RVS") meet `fate`.
    void upset(const std::string& prefix, Fate fate, int count = 1000000) { upsets[prefix] = {fate, count}; }

    // The bodies written so far that begin with the address and `prefix`.
    std::vector<std::string> sentRequests(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const std::string& frame : line->written) {
            const auto request = hexorsim::ParseRequest(frame);
            if (request && (request->command + request->operands).rfind(prefix, 0) == 0)
                out.push_back(request->command + request->operands);
        }
        return out;
    }

    std::unique_ptr<hexorsim::Instrument> instrument;

private:
    struct Upset {
        Fate fate = Fate::Pass;
        int remaining = 0;
    };

    Fate fateOf(const hexorsim::Request& request)
    {
        const std::string text = request.command + request.operands;
        for (auto& [prefix, upset] : upsets) {
            if (upset.remaining > 0 && text.rfind(prefix, 0) == 0) {
                --upset.remaining;
                return upset.fate;
            }
        }
        return Fate::Pass;
    }

    std::vector<std::string> respond(const std::string& written)
    {
        std::vector<std::string> chunks;
        if (!hexorsim::FrameIsSound(written))
            return chunks;
        const auto request = hexorsim::ParseRequest(written);
        if (!request || !instrument->isAddressed(*request))
            return chunks;
        const Fate fate = fateOf(*request);
        if (fate == Fate::Swallow)
            return chunks;
        const auto answers = instrument->handle(*request, hexorsim::Instrument::Clock::now());
        if (fate == Fate::Mute)
            return chunks;
        for (const std::string& payload : answers) {
            std::string frame = hexorsim::Frame(std::string{'0', instrument->address()} + payload);
            if (fate == Fate::Corrupt) {
                char& check = frame[frame.size() - 2];
                check = static_cast<char>(check == '~' ? '?' : check + 1);
            }
            chunks.push_back(frame);
        }
        return chunks;
    }

    std::map<std::string, Upset> upsets;
};

// The register list of the instrument model, as Init_trip reports it.
inline const std::string kModelRegisters = "..SPEED.,.Dist..1,.Dist..2,..FUEL.,.CAL.DIS,.Hour..1";

}  // namespace trip::testing
