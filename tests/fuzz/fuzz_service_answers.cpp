// What the services read from outside: the key-event rules document (chosen for a few packages
// and trackers, each milestone rule tested), the play-time regulation's days and hours, the Date
// header of the time server, the certification service's answer, and the typed name and number
// checked before they are signed.
#include "FuzzSupport.h"
#include "services/CertificationRequest.h"
#include "services/KeyEventRules.h"
#include "services/PlayTimeDocument.h"
#include "services/PlayTimeWindow.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    sparvo::fuzz::QuietLog();
    const std::string_view text = sparvo::fuzz::AsText(data, size);
    std::string error;
    if (auto rules = sparvo::KeyEventRules::Read(text, &error)) {
        for (const char* package : {"com.sparvo.sequins", ""}) {
            for (const char* tracker : {"desktop_campaign", "campaign_a", ""}) {
                if (auto set = rules->RuleSetFor(package, tracker)) {
                    for (const auto& [name, rule] : set->events) {
                        for (double value : {-1.0, 0.0, 3.0, 1e9}) rule.Passes(value);
                    }
                }
            }
        }
    }
    if (auto document = sparvo::PlayTimeDocument::Read(text, &error)) {
        const sparvo::PlayTimeWindow window = sparvo::PlayTimeWindow::From(&*document);
        window.Allowed({2026, 3, 15, 20, 30, 0});
    }
    sparvo::PlayTimeWindow::ReadHolidays(text);
    sparvo::PlayTimeWindow::SecondOfDay(text);
    if (auto local = sparvo::PlayTimeWindow::FormattingGMT(text))
        sparvo::PlayTimeWindow::From(nullptr).Allowed(*local);
    sparvo::CertificationRequest::ReadAnswer(text);
    sparvo::CertificationRequest::NameAcceptable(text);
    sparvo::CertificationRequest::CardNoAcceptable(text);
    return 0;
}
