#pragma once

#include <cstdint>
#include <map>

class CommandTable;

// Friends and spars on the local world, between the roles of the world: a
// friend request waits with the role it is sent to, and a spar fights the
// caller's formation against another role's, computed as the campaign's
// fights are, with nothing won or lost.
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

// A role's relations: the requests waiting for its answer and its friends,
// each under the other role's id with the time it began (seconds on the
// server's clock).
struct SocialState
{
	std::map<uint32_t, int64_t> requests;
	std::map<uint32_t, int64_t> friends;
};

} // namespace SocialCommands
