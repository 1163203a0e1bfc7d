/*
 * Ties each object to the serial link shared by its thread. Construction and a new search both
 * reset the object's own results and close the link's port; destruction stops the timer and closes
 * the port too.
 */
#include "trip/ZEL_Trip.h"

#include "connection_record.h"
#include "search_call_off.h"
#include "sub_main.h"

namespace trip {

ZEL_Trip::ZEL_Trip() : callOff_(std::make_unique<SearchCallOff>()), connection_(std::make_unique<ConnectionRecord>())
{
    SubMain::current().box();  // the thread's hidden object, made on first use
    Initialise();
}

ZEL_Trip::~ZEL_Trip()
{
    // An object that outlives its thread's link has nothing left to stop.
    if (SubMain* link = SubMain::existing()) {
        link->SetUpdateTimerEnabled(false);
        link->ClosePort();
    }
}

void ZEL_Trip::Initialise()
{
    sTripIdent = "No valid trip";
    bTripFound = false;
    bKeyHeld = false;
    // Indexes 0 to 25, so register numbers 1 to 25 index it directly.
    Spec_Regs.assign(26, std::string());
    reportLines_.clear();
    nComPort = 0;
    nSpecRegs = 0;
    lCalDis = 0;
    SubMain& link = SubMain::current();
    link.SetUpdateTimerEnabled(false);
    link.ClosePort();
}

void ZEL_Trip::AutoSearch()
{
    Initialise();
    // ResetLink clears the queue, register cache and found tripmeters but leaves an open port
    // open, so Initialise must close it first.
    SubMain::current().ResetLink();
    SearchTrip();
}

std::string ZEL_Trip::SearchReport() const
{
    std::string report;
    for (const std::string& line : reportLines_)
        report += line + '\n';
    return report;
}

void ZEL_Trip::CancelSearch()
{
    callOff_->CallOff();
}

ConnectionSnapshot ZEL_Trip::Connection() const
{
    return connection_->Snapshot();
}

std::int32_t ZEL_Trip::Testing()
{
    return 0;
}

}  // namespace trip
