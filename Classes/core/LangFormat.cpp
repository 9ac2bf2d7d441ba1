/*
 * Fills language texts without printf, by scanning for '%' and replacing the conversions it knows.
 * Format and Conversions both classify through ConversionAt and must step over the same
 * characters, or the logged check would disagree with what is filled.
 */
#include "Classes/core/LangFormat.h"

#include "Classes/core/LanguageConfig.h"
#include "engine/base/Log.h"

namespace {

// The letter of the conversion that starts at text[at] (just after a '%'):
// 0 for "%%", '?' for anything that is not filled.
char ConversionAt(const std::string &text, size_t at)
{
	if(at >= text.size())
		return '?';
	switch(text[at])
	{
	case '%':
		return 0;
	case 'd':
	case 'i':
		return 'd';
	case 'u':
		return 'u';
	case 's':
		return 's';
	default:
		return '?';
	}
}

} // namespace

const std::vector<LangFormat::Entry> &LangFormat::FormattedTexts()
{
// Turns each table row into its key and letters: GetGoods becomes {"GET_GOODS", "suu"}.
#define LANG_FORMAT_ENTRY(name, key, ...) {key, KindsOf<__VA_ARGS__>()},
	static const std::vector<Entry> entries = {LANG_FORMATTED_TEXTS(LANG_FORMAT_ENTRY)};
#undef LANG_FORMAT_ENTRY
	return entries;
}

std::string LangFormat::Format(const std::string &text, std::initializer_list<Arg> args, const char *source)
{
	std::string given;
	for(const Arg &arg : args)
		given += arg.getKind();
	// Compared as strings, so count, order and kind are checked at once: "%s %d" wants "sd", and
	// given only the number 5 it is logged and yields "5 %d".
	const std::string wanted = Conversions(text);
	if(wanted != given)
		eng::log("LangFormat: %s \"%s\" has conversions \"%s\" but is given \"%s\"", source ? source : "text",
			text.c_str(), wanted.c_str(), given.c_str());

	std::string out;
	out.reserve(text.size() + 16);
	auto next = args.begin();
	for(size_t i = 0; i < text.size(); ++i)
	{
		if(text[i] != '%')
		{
			out += text[i];
			continue;
		}
		// Only a filled conversion or "%%" skips its letter. For "%5d" the '%' is written alone
		// and "5d" follows as plain text, using up no argument.
		const char kind = ConversionAt(text, i + 1);
		if(kind == 0)
		{
			out += '%';
			++i;
		}
		else if(kind != '?' && next != args.end())
		{
			out += next->getText();
			++next;
			++i;
		}
		else
			out += '%';
	}
	return out;
}

std::string LangFormat::Conversions(const std::string &text)
{
	std::string found;
	for(size_t i = 0; i < text.size(); ++i)
	{
		if(text[i] != '%')
			continue;
		const char kind = ConversionAt(text, i + 1);
		if(kind != 0)
			found += kind;
		// "%%" is one percent sign; any other letter is read as text again.
		if(kind == 0 || kind != '?')
			++i;
	}
	return found;
}

std::string LangFormat::LookUp(const char *key)
{
	// A missing key comes back as the key itself, which Format then treats as the text.
	return LanguageConfig::GetInstance()->FindLang(key);
}
