// The customer-support service's native wrapper (Helpshift): who the player is, and the FAQ
// screen. Headless there is no service behind it: the stand-in keeps what it was told and how
// often the screen was asked for.
#pragma once

#include <string>
#include <string_view>

namespace qorex {

class HelpshiftBridge {
  public:
    static HelpshiftBridge& instance();

    void setUserIdentifier(std::string_view identifier);
    void setNameAndEmail(std::string_view name, std::string_view email);
    void showFAQs();

    const std::string& userIdentifier() const { return identifier_; }
    const std::string& userName() const { return name_; }
    const std::string& userEmail() const { return email_; }
    int faqShownCount() const { return faqShown_; }

    // As at start: nobody known, no screen shown.
    void reset();

  private:
    HelpshiftBridge() = default;
    std::string identifier_;
    std::string name_;
    std::string email_;
    int faqShown_ = 0;
};

}  // namespace qorex
