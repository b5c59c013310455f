#pragma once

#include <string>

namespace sparvo {

class CertifictionPanel;
class CommentGuide;
class CommentGuideFeedBack;
class ContactPanelUI;
class Transform;
class WarningPanel;
class World;
struct CompliancePages;
struct PlayTimeWindow;

// The services' panels as the game scene lays them out, each over the whole screen under
// `parent`, in the player's theme.
struct ServicePanels {
    struct CertificationSettings {
        std::string serviceUrl;
        std::string signingKey;
        std::string packageName;
        std::string bypassName;
        std::string policyUrl;
    };

    static CertifictionPanel& Certification(World& world, Transform& parent,
                                            const CertificationSettings& settings,
                                            const PlayTimeWindow& window);
    // The rules notice of minors' play time.
    static WarningPanel& PlayTimeNotice(World& world, Transform& parent,
                                        const PlayTimeWindow& window);
    static CommentGuide& RatingGuide(World& world, Transform& parent,
                                     const std::string& feedbackUrl);
    static CommentGuideFeedBack& FeedbackForm(World& world, Transform& parent,
                                              const std::string& feedbackUrl);
    static ContactPanelUI& ContactForm(World& world, Transform& parent);
    // The policy pages, each opened in the browser.
    static WarningPanel& Compliance(World& world, Transform& parent, const CompliancePages& pages);

    // "20:00-21:00"
    static std::string WindowText(const PlayTimeWindow& window);
};

}  // namespace sparvo
