// The timer tick: the link duties (freeing a link left without an answer,
// writing the next queued line) and the background poll step.
#include "sub_main.h"

#include "link_log.h"
#include "protocol.h"

#include <algorithm>

namespace trip {

namespace {

constexpr long kTicksPerPoll = 9000 / 40;

}  // namespace

void SubMain::OnTimer()
{
    if (!TripPresent())
        return;
    ObjectBox& b = box();
    ++b.nTickCount;

    if (b.nNoAnswerTicks > 1) {
        qCDebug(lcLink, "no answer within three ticks: the next queued line may go");
        b.nNoAnswerTicks = 0;
        b.bTxBusy = false;
    }
    if (b.bTxBusy)
        ++b.nNoAnswerTicks;
    else
        ZEL_Txm();

    if (b.nTickCount <= kTicksPerPoll)
        return;
    b.nTickCount = 0;
    PollStep(b);
}

void SubMain::PollStep(ObjectBox& b)
{
    // The next named register, asked for only when stale.
    const auto codeAt = [this](long pos) { return static_cast<unsigned char>(sSpec_RegCodes[static_cast<std::size_t>(pos - 1)]); };
    unsigned char c = 0;
    do {
        ++b.nPollPos;
        c = codeAt(std::min<long>(b.nPollPos, kMaxRegisters));
    } while (!(c > '@' || b.nPollPos >= kMaxRegisters));
    if (b.nPollPos >= kMaxRegisters) {
        b.nPollPos = 1;
        c = codeAt(1);
    }
    const bool due = !RegIsFresh(RegIndexOf(static_cast<char>(c)));
    if (c > '@' && due) {
        sTxQueue += MakeFrame(std::string(1, sZELaddress) + "bRV?" + static_cast<char>(c));
        queuedTickets_.push_back(NextTicket());
        ZEL_Txm();
    }
}

}  // namespace trip
