#pragma once

// Passes the window's search requests on to the real component and lets a
// test say what the connection's state is: the connection number that the
// component gives, as when an adapter is re-plugged or another instrument
// found. It counts the searches asked for.

#include "connection_search.h"

#include <optional>
#include <string>
#include <vector>

namespace diag::test {

class ScriptedSearch final : public ConnectionSearch {
public:
    explicit ScriptedSearch(ConnectionSearch& inner) : inner_(inner) {}

    // The state State() answers; none: the component's own.
    std::optional<ConnectionState> state;
    // With a state given: a search that finds a tripmeter makes it a new
    // connection, as the component numbers them.
    bool numberSearches = false;
    int searches = 0;
    int cancels = 0;
    // The ports searched alone, in order.
    std::vector<int> portSearches;

    std::string SearchAgain() override
    {
        ++searches;
        return Numbered(inner_.SearchAgain());
    }
    std::string SearchPort(int port) override
    {
        portSearches.push_back(port);
        return Numbered(inner_.SearchPort(port));
    }
    // The report SearchReport() answers; none: the component's own.
    std::optional<std::string> report;
    std::string SearchReport() override { return report ? *report : inner_.SearchReport(); }
    void SetSearchProgress(Progress progress) override { inner_.SetSearchProgress(std::move(progress)); }
    void CancelSearch() override
    {
        ++cancels;
        inner_.CancelSearch();
    }
    ConnectionState State() override { return state ? *state : inner_.State(); }
    // With a state given the traffic is not the component's: unknown.
    std::optional<ConnectionTraffic> Traffic() override { return state ? std::nullopt : inner_.Traffic(); }

private:
    std::string Numbered(std::string result)
    {
        if (state && numberSearches && result.rfind("Failure", 0) != 0) {
            ++state->number;
            state->connected = true;
        }
        return result;
    }
    ConnectionSearch& inner_;
};

}  // namespace diag::test
