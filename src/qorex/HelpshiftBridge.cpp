// The support service's headless wrapper. It is a part of the host, so it starts afresh with the
// native core.
#include "qorex/HelpshiftBridge.h"

#include "qorex/CoreReset.h"

namespace qorex {

HelpshiftBridge& HelpshiftBridge::instance() {
    static HelpshiftBridge bridge;
    return bridge;
}

void HelpshiftBridge::setUserIdentifier(std::string_view identifier) {
    identifier_ = std::string(identifier);
}

void HelpshiftBridge::setNameAndEmail(std::string_view name, std::string_view email) {
    name_ = std::string(name);
    email_ = std::string(email);
}

void HelpshiftBridge::showFAQs() {
    ++faqShown_;
}

void HelpshiftBridge::reset() {
    identifier_.clear();
    name_.clear();
    email_.clear();
    faqShown_ = 0;
}

namespace {
CoreResetRegistrar resetWithCore([] { HelpshiftBridge::instance().reset(); });
}  // namespace

}  // namespace qorex
