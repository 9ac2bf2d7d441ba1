#pragma once

#include "Classes/core/ConfigTable.h"

#include <list>
#include <map>
#include <string>

// One configured game server; the server history keeps the same record.
struct Server
{
	int serverid = 0;
	std::string name;
	// The server's URL, handed to the transport when the server is chosen.
	std::string value;
};

// The client configuration of "Config.xml": the server list, a gateway text,
// the language name, a version text and named resources. Main thread only.
class ClientConfig : public ConfigTable<ClientConfig>
{
public:
	static ClientConfig *Instance() { return GetInstance(); }

	// True when every part was found; at the first missing part logs it and
	// returns false, keeping what was read before (the servers come first).
	bool init();

	// Replaces the contents of `out` with the configured servers in file order.
	void GetServerList(std::list<Server> &out) const;
	// The resource of that name, or the empty text.
	std::string FindResourceConfig(const std::string &name) const;

	const std::string &GetVersion() const { return version; }
	const std::string &GetGateway() const { return gateway; }
	const std::string &GetLang() const { return lang; }

private:
	std::string version;
	std::string gateway;
	std::string lang;
	std::map<std::string, std::string> resources;
	std::list<Server> servers;
};
