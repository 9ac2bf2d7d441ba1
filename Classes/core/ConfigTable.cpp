/*
 * Turns the row elements of a table file into typed values. LoadTableRows parses the file and
 * hands the callback one temporary TableRow per element, and the typed readers all fetch their
 * text through Find before converting it. A row refers to its element and dies when the callback
 * returns, so callbacks copy what they need and keep no row.
 */
#include "Classes/core/ConfigTable.h"

#include "Classes/core/XMLManager.h"
#include "Classes/core/util.h"
#include "engine/base/Log.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <cstring>

TableRow::TableRow(const tinyxml2::XMLElement &element) : element(element)
{
}

std::string TableRow::Text(const char *name) const
{
	return Find(name);
}

int32_t TableRow::Decimal(const char *name) const
{
	return static_cast<int32_t>(std::strtol(Find(name), nullptr, 10));
}

int32_t TableRow::Int(const char *name) const
{
	return util::toInt(Find(name));
}

uint32_t TableRow::Uint(const char *name) const
{
	return util::toUint(Find(name));
}

float TableRow::Float(const char *name) const
{
	return static_cast<float>(Uint(name));
}

const char *TableRow::Find(const char *name) const
{
	const tinyxml2::XMLAttribute *start = cursor ? cursor->Next() : nullptr;
	for(const tinyxml2::XMLAttribute *attribute = start; attribute; attribute = attribute->Next())
		if(std::strcmp(attribute->Name(), name) == 0)
			return (cursor = attribute)->Value();
	// Wraps round to the attributes before the start, so none is compared twice. Without an
	// earlier hit, or after one on the last attribute, start is null and this loop searches the
	// whole row.
	for(const tinyxml2::XMLAttribute *attribute = element.FirstAttribute(); attribute != start;
		attribute = attribute->Next())
		if(std::strcmp(attribute->Name(), name) == 0)
			return (cursor = attribute)->Value();
	return "";
}

bool LoadTableRows(const char *file, const char *rowName, const char *noRootMessage,
	const std::function<void(const TableRow &)> &readRow)
{
	XMLManager manager;
	tinyxml2::XMLDocument *document = manager.Init(file, "config");
	const tinyxml2::XMLElement *root = document ? document->RootElement() : nullptr;
	if(!root)
	{
		if(noRootMessage)
			eng::log("%s", noRootMessage);
		return false;
	}
	for(const tinyxml2::XMLElement *row = root->FirstChildElement(rowName); row; row = row->NextSiblingElement())
		readRow(TableRow(*row));
	return true;
}
