#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sparvo {

// The key-event rules document: a JSON array of package entries, each with "id",
// "packageName" and one member per attribution tracker holding that tracker's rule set: "id",
// "eventHourTime" (the hours after the first start within which milestones count) and "events"
// (each "eventname", "eventoperators" one of "=", ">", "<", ">=", "<=", "eventnum" and
// "limit_num", -1 or the exact number of samples the value is averaged over). Read whole: an
// entry without those members, or a rule set naming an event twice, makes the document unusable.
struct KeyEventRules {
    struct KeyEvent {
        std::string eventname;
        std::string eventoperators;
        float eventnum = 0;
        int limit_num = -1;

        bool KnownOperator() const;
        // The value against the threshold with the operator (false for an unknown one).
        bool Passes(double value) const;
    };
    struct EventChannel {
        int id = 0;
        int eventHourTime = 0;
        std::string name;
        std::map<std::string, KeyEvent> events;
    };
    struct EventPackage {
        int id = 0;
        std::string packageName;
        std::map<std::string, EventChannel> trackers;
    };

    std::vector<EventPackage> packages;

    static std::optional<KeyEventRules> Read(std::string_view text, std::string* error = nullptr);
    // The rule set of the last entry for this package that names the tracker.
    std::optional<EventChannel> RuleSetFor(std::string_view packageName,
                                           std::string_view tracker) const;
};

}  // namespace sparvo
