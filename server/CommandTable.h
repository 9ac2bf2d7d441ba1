#pragma once

#include "server/WorldRole.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace google {
namespace protobuf {
class Descriptor;
class Message;
} // namespace protobuf
} // namespace google

class LocalGameWorld;

// The answer to one request: the reply's command id and its body (never
// null), and the token of a session the request opened, if it opened one.
struct WorldReply
{
	int cmd = 0;
	std::unique_ptr<google::protobuf::Message> body;
	std::string session;

	// The reply `body` under `cmd`.
	template <class Rsp>
	static WorldReply Of(int cmd, Rsp body)
	{
		WorldReply reply;
		reply.cmd = cmd;
		reply.body = std::make_unique<Rsp>(std::move(body));
		return reply;
	}
};

// The local world's commands by id: each command file of the one list
// (CommandFiles.h) adds the rows of the requests it answers. A row names the
// body its request carries; a second row for one id is refused. A command
// that acts on the player's role is added with OnRole, or with OnRoleRead
// when it only reads the role: the world hands its handler the role its
// caller's session entered, and a request without one gets the common error
// reply, so no client ever acts on another's role. A file that refuses with
// error numbers of its own names them (Refuses), so the world knows every
// number it may answer with. The table knows nothing of the world: the world
// runs its rows.
class CommandTable
{
public:
	template <class Req>
	using Handler = WorldReply (*)(LocalGameWorld &world, const Req &request);
	template <class Req>
	using RoleHandler = WorldReply (*)(LocalGameWorld &world, WorldRole &role, const Req &request);
	template <class Req>
	using ReadHandler = WorldReply (*)(LocalGameWorld &world, const WorldRole &role, const Req &request);

	// What a row does with the caller's role.
	enum class RoleUse
	{
		None,
		Reads,
		Changes,
	};

	struct Row
	{
		// The body the request carries.
		const google::protobuf::Descriptor *requestType = nullptr;
		RoleUse role = RoleUse::None;
		// Takes a request of that type, and the caller's role unless None.
		std::function<WorldReply(LocalGameWorld &, WorldRole *, const google::protobuf::Message &)> run;
	};

	template <class Req>
	void On(int cmd, Handler<Req> handler)
	{
		Add(cmd, Req::descriptor(), RoleUse::None,
			[handler](LocalGameWorld &world, WorldRole *, const google::protobuf::Message &request) {
				return handler(world, static_cast<const Req &>(request));
			});
	}

	template <class Req>
	void OnRole(int cmd, RoleHandler<Req> handler)
	{
		Add(cmd, Req::descriptor(), RoleUse::Changes,
			[handler](LocalGameWorld &world, WorldRole *role, const google::protobuf::Message &request) {
				return handler(world, *role, static_cast<const Req &>(request));
			});
	}

	template <class Req>
	void OnRoleRead(int cmd, ReadHandler<Req> handler)
	{
		Add(cmd, Req::descriptor(), RoleUse::Reads,
			[handler](LocalGameWorld &world, WorldRole *role, const google::protobuf::Message &request) {
				return handler(world, *role, static_cast<const Req &>(request));
			});
	}

	// Error numbers a command file answers with beside the world's common
	// ones; each needs a text in the shipped language file. A number another
	// file already named is refused with a log line.
	void Refuses(std::initializer_list<uint32_t> errors);
	const std::vector<uint32_t> &Refusals() const { return refusals; }

	// The row of the id, or null.
	const Row *Find(int cmd) const;
	// The ids in ascending order.
	std::vector<int> Commands() const;

private:
	void Add(int cmd, const google::protobuf::Descriptor *type, RoleUse role, decltype(Row::run) run);

	std::map<int, Row> rows;
	std::vector<uint32_t> refusals;
};
