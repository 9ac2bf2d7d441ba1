#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace eng {

// The values are the ones listeners compare with.
enum class TextFieldEvent { attachWithIME = 0, detachWithIME = 1, insertText = 2, deleteBackward = 3 };

// An editable text. A tap attaches it to the keyboard, which serves one
// field at a time (attaching another detaches this one); the keyboard (or a
// test) then inserts and deletes. Lengths count characters (UTF-8 code
// points); a max length of 0 means no limit. Password mode shows one '*'
// per character.
class TextField : public Widget
{
public:
	using EventListener = std::function<void(TextField *sender, TextFieldEvent event)>;

	static RefPtr<TextField> create();
	~TextField() override;
	// The characters of a UTF-8 text, as a max length counts them.
	static size_t countCharacters(const std::string &text);
	// The field the keyboard serves now, or null.
	static TextField *getAttachedField() { return attachedField; }

	const char *getKind() const override { return "textfield"; }
	// The shown text: stars in password mode, the placeholder when empty.
	std::string getDisplayText() const override;

	// Cut to the max length; no event.
	void setText(const std::string &value);
	const std::string &getText() const { return text; }
	void setPlaceHolder(const std::string &value) { placeholder = value; }
	const std::string &getPlaceHolder() const { return placeholder; }
	void setFontName(const std::string &font) { fontName = font; }
	const std::string &getFontName() const { return fontName; }
	void setFontSize(float size) { fontSize = size; }
	float getFontSize() const { return fontSize; }
	// Shortens a longer text at once.
	void setMaxLength(size_t length);
	size_t getMaxLength() const { return maxLength; }
	void setPasswordEnabled(bool enabled) { password = enabled; }
	bool isPasswordEnabled() const { return password; }

	// Keyboard. Each change fires its event; an insert into a full field or a
	// delete from an empty one changes nothing and fires nothing.
	void attachWithIME();
	void detachWithIME();
	bool isAttachedWithIME() const { return attached; }
	void insertText(const std::string &value);
	void deleteBackward();

	void addEventListener(EventListener listener) { eventListener = std::move(listener); }
	void cleanup() override;

protected:
	RefPtr<Widget> createCloneInstance() const override;
	void copyProperties(const Widget &from) override;
	void onTapped() override { attachWithIME(); }

private:
	void fire(TextFieldEvent event);

	static TextField *attachedField;

	std::string text;
	std::string placeholder;
	std::string fontName;
	float fontSize = 20;
	size_t maxLength = 0;
	bool password = false;
	bool attached = false;
	EventListener eventListener;
};

} // namespace eng
