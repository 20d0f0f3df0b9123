// Login confirmation: request 7 (the client's version text) answered by response 8.
#include "CommClass.h"
#include "SandboxOptions.h"
#include "ServiceFamilies.h"
#include "ServicePeer.h"
#include "ServiceText.h"
#include "Store.h"

namespace {

// "该ID不是开发者账号" (this ID is no developer account), GBK.
constexpr std::string_view NotDeveloperText =
    "\xB8\xC3ID\xB2\xBB\xCA\xC7\xBF\xAA\xB7\xA2\xD5\xDF\xD5\xCB\xBA\xC5";

// A sender with no developer record gets result "0" and the refusal text in field 3. Otherwise
// field 2 carries the registration time, and field 4 carries the configured latest version only
// when IsNewerVersion ranks it above the client's text. If it does not, field 4 is empty.
void ConfirmLogin(ServiceContext& context, std::string_view fields) {
    const auto registeredAt = context.store.DeveloperRegisteredAt(context.senderId);
    if (!registeredAt) {
        context.Reply(BuildResponse(8, {{1, "0"}, {2, ""}, {3, NotDeveloperText}, {4, ""}}));
        return;
    }
    const std::string clientVersion = GetPackField(1, fields);
    const std::string& latest = context.options.latestVersion;
    const std::string_view announced =
        IsNewerVersion(latest, clientVersion) ? std::string_view(latest) : std::string_view();
    context.Reply(
        BuildResponse(8, {{1, "1"}, {2, PackTimeText(*registeredAt)}, {3, ""}, {4, announced}}));
}

} // namespace

// Request 7 is the only number this family serves.
void AddLoginHandlers(ServiceTable& table) {
    table.Add(7, ConfirmLogin);
}
