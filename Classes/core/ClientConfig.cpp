/*
 * Reads Config.xml into the server list, three single settings and a name-to-value resource map.
 * init works in that order and returns false at the first required element or value it misses,
 * keeping what it had stored by then. The getters afterwards copy from those members.
 */
#include "Classes/core/ClientConfig.h"

#include "Classes/core/XMLManager.h"
#include "engine/base/Log.h"

#include <tinyxml2.h>

namespace {
// The "value" of the root's child `name` into `out`; logs the stated message
// for a missing element or an empty value.
bool readValue(const tinyxml2::XMLElement &root, const char *name, const char *missingValue, std::string &out)
{
	const tinyxml2::XMLElement *element = root.FirstChildElement(name);
	if(!element)
	{
		eng::log("not find first child element, element name: '%s'", name);
		return false;
	}
	std::string value = TableRow(*element).Text("value");
	if(value.empty())
	{
		eng::log("%s", missingValue);
		return false;
	}
	// Written only on success, so a failed read leaves the member as it was.
	out = value;
	return true;
}
}

bool ClientConfig::init()
{
	XMLManager manager;
	tinyxml2::XMLDocument *document = manager.Init("Config.xml", "config");
	const tinyxml2::XMLElement *root = document ? document->RootElement() : nullptr;
	if(!root)
	{
		eng::log("not find first child element, element name: 'config'");
		return false;
	}

	const tinyxml2::XMLElement *gatewayElement = root->FirstChildElement("gateway");
	if(!gatewayElement)
	{
		eng::log("not find first child element, element name: 'gateway'");
		return false;
	}
	// Only the first row is looked up by name; the following siblings are taken whatever they are
	// called, and the attribute check below filters them.
	for(const tinyxml2::XMLElement *row = gatewayElement->FirstChildElement("gateway_s"); row;
		row = row->NextSiblingElement())
	{
		TableRow attributes(*row);
		Server server;
		server.name = attributes.Text("name");
		server.value = attributes.Text("value");
		server.serverid = attributes.Decimal("serverid");
		// A server needs a name, a value and a non-zero id; an incomplete row is skipped without
		// failing the load.
		if(!server.name.empty() && !server.value.empty() && server.serverid != 0)
			servers.push_back(std::move(server));
	}

	// The gateway element serves twice: its children gave the servers above, and its own value is
	// read here. The || chain stops at the first failure, so later settings are then not read.
	if(!readValue(*root, "gateway", "attribute failed!, attribute name: 'gateway'", gateway) ||
		!readValue(*root, "lang", "attribute failed!, attribute name: 'lang'", lang) ||
		!readValue(*root, "version", "attribute failed! attribute name: 'version'", version))
		return false;

	// Only a top-level element counts: the root itself or one after it.
	const tinyxml2::XMLElement *table = document->FirstChildElement("resources_s");
	if(!table)
	{
		eng::log("not find first child element, element name: 'resources_s'");
		return false;
	}
	for(const tinyxml2::XMLElement *row = table->FirstChildElement("resources"); row; row = row->NextSiblingElement())
	{
		TableRow attributes(*row);
		std::string name = attributes.Text("name");
		// emplace keeps the first entry when a name repeats. An empty value is still stored.
		if(!name.empty())
			resources.emplace(std::move(name), attributes.Text("value"));
	}
	return true;
}

void ClientConfig::GetServerList(std::list<Server> &out) const
{
	// Replaces whatever the caller's list held.
	out = servers;
}

std::string ClientConfig::FindResourceConfig(const std::string &name) const
{
	auto found = resources.find(name);
	// An unknown name and a resource with an empty value both come back as an empty string.
	return found == resources.end() ? std::string() : found->second;
}
