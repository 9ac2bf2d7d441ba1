#pragma once

#include "server/CommandTable.h"
#include "server/WorldRole.h"

#include "Data.Struct.pb.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// Friends, spars and mail on the local world, between the roles of the
// world: a friend request waits with the role it is sent to and an answer
// changes both roles; a spar fights the caller's formation against another
// role's, computed as the campaign's fights are, with nothing won or lost;
// a mail waits in the mail box of the role it is sent to, each role's box
// its own, and its attachments are granted once. Every list a reply carries
// is bounded, so the reply always fits a frame.
namespace SocialCommands {

void Register(CommandTable &table);

// Error numbers of the common error reply; the client shows the language
// text of each.
constexpr uint32_t NoSuchRoleError = 10701;
constexpr uint32_t SelfError = 10702;
constexpr uint32_t AlreadyFriendsError = 10703;
constexpr uint32_t RequestWaitingError = 10704;
constexpr uint32_t NoFormationError = 10705;
constexpr uint32_t OpponentLineupError = 10706;
constexpr uint32_t NotFriendsError = 10707;
constexpr uint32_t NoRequestError = 10708;
constexpr uint32_t MessageRefusedError = 10709;
constexpr uint32_t NoSuchMailError = 10710;
constexpr uint32_t NoAttachmentError = 10711;
constexpr uint32_t MailBoxFullError = 10712;
constexpr uint32_t RequestsFullError = 10713;
constexpr uint32_t FriendsFullError = 10714;

// What a role holds at most: a full list refuses what would add to it.
constexpr size_t MaxFriends = 100;
constexpr size_t MaxRequests = 50;
constexpr size_t MaxMails = 50;
// The relation list shows this many enemies at most.
constexpr size_t MaxEnemies = 50;
// A player mail's title: the first line of its text, cut to this.
constexpr size_t MaxTitleBytes = 30;

// The answers to a friend request (3041) and the mail operations (3085).
constexpr uint32_t Agree = 1;
constexpr uint32_t Refuse = 2;
constexpr uint32_t SendMail = 1;
constexpr uint32_t DeleteMail = 2;
constexpr uint32_t TakeAttachments = 3;
constexpr uint32_t ReadMail = 4;
// A mail's kind.
constexpr uint32_t SystemMail = 1;
constexpr uint32_t PlayerMail = 2;

// A role's relations: the requests waiting for its answer and its friends,
// each under the other role's id with the time it began (seconds on the
// server's clock).
struct SocialState
{
	std::map<uint32_t, int64_t> requests;
	std::map<uint32_t, int64_t> friends;
};

// A role's mail box, by idx; an idx is never given twice in a box.
struct MailBox
{
	uint32_t lastIdx = 0;
	std::map<uint32_t, Common::StPushInfo> mails;
};

struct Attachment
{
	uint32_t id = 0;
	uint32_t num = 0;
};
// What the welcome mail brings: energy items and strengthening stones.
const std::vector<Attachment> &WelcomeGift();

// Files `mail` in the role's box under the box's next idx, at the server's
// time; false, filing nothing, when the box is full.
bool Deliver(WorldRole &role, Common::StPushInfo mail);
// The system mail every new role finds in its box, with the welcome gift.
void SendWelcome(WorldRole &role);

// `reply`, once it is sure to reach the caller, after running `others`,
// the changes it makes to roles other than the caller's. The world keeps
// the caller's changes only with a reply that fits a frame, so a reply that
// does not is refused here first and `others` never runs: both roles change,
// or neither.
WorldReply Settled(WorldReply reply, const std::function<void()> &others);

} // namespace SocialCommands
