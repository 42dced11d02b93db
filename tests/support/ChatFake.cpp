// The chat transport fake's installation.
#include "tests/support/ChatFake.h"

#include "qorex/CKZChatSdkHandler.h"

#include <memory>

namespace polis::test {

FakeChatTransport& InstallFakeChat() {
    auto fake = std::make_unique<FakeChatTransport>();
    // The reference is taken before the move, because the local pointer is empty once the handler
    // has the fake.
    FakeChatTransport& ref = *fake;
    qorex::CKZChatSdkHandler::GetInstance()->SetTransport(std::move(fake));
    return ref;
}

}  // namespace polis::test
