#pragma once

#include "Classes/core/ConfigTable.h"

#include <list>
#include <map>
#include <string>

// Every user-visible text by key, and the words a role name may not contain.
// Loaded once at launch; a key the file lacks is shown as it is.
class LanguageConfig : public ConfigTable<LanguageConfig>
{
public:
	// Reads "lang_zh-cn.xml" whatever language name is given, then the word
	// list; false when the language file has no root.
	bool init(std::string language);
	// Appends the words of "dick.plist".
	bool initReasonable();

	// The text of `key`, or `key` itself when the file has none.
	std::string FindLang(std::string key) const;
	// False when `name` contains a listed word anywhere (byte-exact).
	bool checkReasonable(std::string name) const;

	const std::map<std::string, std::string> &GetTexts() const { return texts; }
	const std::list<std::string> &GetWords() const { return words; }

private:
	std::map<std::string, std::string> texts;
	std::list<std::string> words;
};
