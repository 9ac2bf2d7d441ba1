#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The language texts the code fills in, each written once: the name the code
// uses, the language key, and the kinds of the arguments the code passes, in
// order (int32_t for %d or %i, uint32_t for %u, std::string for %s). The data
// test checks every one against the shipped language file.
#define LANG_FORMATTED_TEXTS(TEXT)                                   \
	TEXT(LevelsUp, "LEVELS_UP", int32_t, int32_t)                    \
	TEXT(EnergyLess, "ENERGY_LESS", int32_t)                         \
	TEXT(CloseTime, "CLOSE_TIME", int32_t)                           \
	TEXT(Hun, "HUN", int32_t)                                        \
	TEXT(Exp, "EXP", int32_t, int32_t)                               \
	TEXT(AdvancedInfo, "ADVANCED_INFO", int32_t, int32_t)            \
	TEXT(ResetSkill, "RESET_SKILL", int32_t)                         \
	TEXT(HaveEquip, "HAVE_EQUIP", std::string)                       \
	TEXT(CultiveTips, "CULTIVE_TIPS", int32_t, int32_t)              \
	TEXT(GetEquip, "GET_EQUIP", std::string, uint32_t)               \
	TEXT(GetGoods, "GET_GOODS", std::string, uint32_t, uint32_t)     \
	TEXT(GetGold, "GET_GOLD", uint32_t)                              \
	TEXT(VipUp, "VIP_UP", uint32_t)                                  \
	TEXT(ScoreRule, "SCORE_RULE", int32_t)                           \
	TEXT(TimesUp, "TIMES_UP", int32_t)                               \
	TEXT(Recharge, "RECHARGE", uint32_t)                             \
	TEXT(VipLevels, "VIP_LEVELS", uint32_t)                          \
	TEXT(Levels, "LEVELS", uint32_t)                                 \
	TEXT(GiftItems, "GIFT_ITEMS", std::string, std::string)          \
	TEXT(FreeTimes, "FREE_TIMES", int32_t)                           \
	TEXT(VipTimes, "VIP_TIMES", int32_t, int32_t)                    \
	TEXT(PackGold, "PACKGOLAD", uint32_t)                            \
	TEXT(PackSoul, "PACKSOUL", uint32_t)                             \
	TEXT(PackItem, "PACKITEM", std::string, uint32_t)                \
	TEXT(RewardPanchan, "REWARDPANCHAN", int32_t, int32_t)           \
	TEXT(LoginReward, "LOGIN_REWARDE", uint32_t)

// The one formatter of language texts that carry numbers and names. A text
// comes from a data file, so it never reaches printf: only %d and %i (a
// signed number), %u (an unsigned number) and %s (a text) are filled, each
// from the next argument, and %% is a percent sign; anything else stays as
// written. A text whose conversions do not match its arguments, in count or
// in kind, is logged and still filled as far as it goes: a conversion takes
// its argument whatever its kind, one without an argument stays as written,
// and arguments left over are dropped. Stateless; safe on any thread.
class LangFormat
{
public:
	// One argument and its kind, the letter of the conversion it fills.
	class Arg
	{
	public:
		template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
				!std::is_same_v<T, char>, int> = 0>
		Arg(T value)
			: kind(std::is_signed_v<T> ? 'd' : 'u')
			, text(std::is_signed_v<T> ? std::to_string(static_cast<long long>(value))
									   : std::to_string(static_cast<unsigned long long>(value)))
		{
		}
		Arg(const std::string &value) : kind('s'), text(value) {}
		Arg(const char *value) : kind('s'), text(value ? value : "") {}

		char getKind() const { return kind; }
		const std::string &getText() const { return text; }

	private:
		char kind;
		std::string text;
	};

	// A language text the code fills, with the types of its arguments.
	template <class... Kinds>
	struct Text
	{
		const char *key;
	};

	// One row of LANG_FORMATTED_TEXTS: the key and its conversion letters.
	struct Entry
	{
		const char *key;
		std::string conversions;
	};

#define LANG_FORMAT_DECLARE(name, key, ...) static constexpr Text<__VA_ARGS__> name{key};
	LANG_FORMATTED_TEXTS(LANG_FORMAT_DECLARE)
#undef LANG_FORMAT_DECLARE

	// Every text of LANG_FORMATTED_TEXTS, in its order.
	static const std::vector<Entry> &FormattedTexts();

	// The language text of `text`'s key, filled. Each argument must be of the
	// kind the text declares: a signed number, an unsigned number or a text.
	template <class... Kinds, class... Given>
	static std::string Lang(const Text<Kinds...> &text, const Given &...args)
	{
		static_assert(sizeof...(Kinds) == sizeof...(Given), "the text takes another number of arguments");
		static_assert(((KindOf<Kinds>() == KindOf<Given>()) && ...), "an argument of another kind than the text's");
		return Format(LookUp(text.key), {Arg(args)...}, text.key);
	}

	// `text` filled with `args`; `source` names the text in the log line
	// of a mismatch (the key, when there is one).
	static std::string Format(const std::string &text, std::initializer_list<Arg> args, const char *source = nullptr);

	// The conversions of `text`, one letter each: 'd' for %d and %i, 'u' for
	// %u, 's' for %s, '?' for any other (which is never filled).
	static std::string Conversions(const std::string &text);

	// The conversion letters of a list of argument types.
	template <class... Kinds>
	static std::string KindsOf()
	{
		return std::string{KindOf<Kinds>()...};
	}

private:
	template <class T>
	static constexpr char KindOf()
	{
		using Plain = std::decay_t<T>;
		if constexpr(std::is_same_v<Plain, bool> || std::is_same_v<Plain, char>)
			return '?';
		else if constexpr(std::is_integral_v<Plain>)
			return std::is_signed_v<Plain> ? 'd' : 'u';
		else if constexpr(std::is_convertible_v<const Plain &, std::string_view>)
			return 's';
		else
			return '?';
	}

	static std::string LookUp(const char *key);
};
