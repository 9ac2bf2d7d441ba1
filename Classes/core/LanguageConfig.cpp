/*
 * Loads the language texts and the forbidden words into memory, then answers lookups from there.
 * init reads the texts first and goes on to the word list only when that succeeds.
 */
#include "Classes/core/LanguageConfig.h"

#include "Classes/core/XMLManager.h"
#include "engine/base/Log.h"

#include <tinyxml2.h>

bool LanguageConfig::init(std::string)
{
	const char *noRoot = "not find first child element, element name: 'lang_zh-cn.xml'";
	bool found = LoadTableRows("lang_zh-cn.xml", "lang", noRoot, [this](const TableRow &row) {
		std::string name = row.Text("name");
		// Rows without a name are skipped, and emplace keeps the first text when a name occurs
		// twice.
		if(!name.empty())
			texts.emplace(std::move(name), row.Text("value"));
	});
	if(!found)
		return false;
	// The result is not passed on: without the word list init still succeeds, and checkReasonable
	// then accepts every name.
	initReasonable();
	return true;
}

bool LanguageConfig::initReasonable()
{
	XMLManager manager;
	tinyxml2::XMLDocument *document = manager.Init("dick.plist", "config");
	const tinyxml2::XMLElement *root = document ? document->RootElement() : nullptr;
	const tinyxml2::XMLElement *dict = root ? root->FirstChildElement("dict") : nullptr;
	if(!dict)
	{
		eng::log("not find first child element, element name: 'dick.plist'");
		return false;
	}
	for(const tinyxml2::XMLElement *key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key"))
	{
		const char *word = key->GetText();
		// An empty word is part of every name and would refuse them all.
		if(!word || !*word)
		{
			eng::log("dick.plist: empty word at line %d left out", key->GetLineNum());
			continue;
		}
		// Appends without clearing, so a second call would list the words twice.
		words.emplace_back(word);
	}
	return true;
}

std::string LanguageConfig::FindLang(std::string key) const
{
	auto found = texts.find(key);
	return found == texts.end() ? key : found->second;
}

bool LanguageConfig::checkReasonable(std::string name) const
{
	// A plain substring search with no word boundaries: a listed "ab" refuses "cabin" but not
	// "cAbin". An empty name passes, as no listed word is empty.
	for(const std::string &word : words)
		if(name.find(word) != std::string::npos)
			return false;
	return true;
}
