/*
 * Edits a UTF-8 string under an optional character limit and tracks which field has the keyboard.
 * All fields share the static `attachedField`, a plain pointer that the destructor and cleanup
 * reset so it does not outlive its field. The keyboard methods change the state first and then
 * report through fire, while setText stays silent.
 */
#include "engine/ui/TextField.h"

namespace eng {

namespace {

bool isContinuationByte(char c)
{
	// UTF-8 continuation bytes look like 10xxxxxx; any other byte counts as the start of a
	// character.
	return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first `characters` characters of the text, never splitting one.
std::string firstCharacters(const std::string &text, size_t characters)
{
	size_t seen = 0;
	// Cuts at the first byte of the first character too many: for "aéb" and 2 that is the b at
	// byte 3, so bytes 0 to 2 remain.
	for(size_t i = 0; i < text.size(); ++i)
		if(!isContinuationByte(text[i]) && seen++ == characters)
			return text.substr(0, i);
	return text;
}

} // namespace

TextField *TextField::attachedField = nullptr;

size_t TextField::countCharacters(const std::string &text)
{
	size_t count = 0;
	for(char c : text)
		if(!isContinuationByte(c))
			++count;
	return count;
}

RefPtr<TextField> TextField::create()
{
	RefPtr<TextField> field = Node::make<TextField>();
	if(field)
		field->setTouchEnabled(true);
	return field;
}

TextField::~TextField()
{
	if(attachedField == this)
		attachedField = nullptr;
}

std::string TextField::getDisplayText() const
{
	if(text.empty())
		return placeholder;
	if(password)
		return std::string(countCharacters(text), '*');
	return text;
}

void TextField::setText(const std::string &value)
{
	text = maxLength ? firstCharacters(value, maxLength) : value;
}

void TextField::setMaxLength(size_t length)
{
	maxLength = length;
	setText(text);
}

void TextField::attachWithIME()
{
	// The listeners run below may release the last other reference to this field.
	RefPtr<Widget> keep(this);
	if(attachedField && attachedField != this)
		attachedField->detachWithIME();
	attachedField = this;
	attached = true;
	fire(TextFieldEvent::attachWithIME);
}

void TextField::detachWithIME()
{
	if(attachedField == this)
		attachedField = nullptr;
	attached = false;
	fire(TextFieldEvent::detachWithIME);
}

void TextField::insertText(const std::string &value)
{
	std::string added = value;
	if(maxLength)
	{
		size_t used = countCharacters(text);
		// With a limit of 5 and 3 characters present, 2 more fit. Testing `used` first keeps the
		// unsigned subtraction from wrapping.
		added = used >= maxLength ? std::string() : firstCharacters(value, maxLength - used);
	}
	if(added.empty())
		return;
	text += added;
	fire(TextFieldEvent::insertText);
}

void TextField::deleteBackward()
{
	if(text.empty())
		return;
	// Walks back to the character's first byte: for "aé" `end` goes from 2 to 1, leaving "a".
	size_t end = text.size() - 1;
	while(end > 0 && isContinuationByte(text[end]))
		--end;
	text.erase(end);
	fire(TextFieldEvent::deleteBackward);
}

void TextField::cleanup()
{
	Widget::cleanup();
	eventListener = nullptr;
	// A field leaving the screen for good leaves the keyboard too.
	if(attachedField == this)
		attachedField = nullptr;
	attached = false;
}

RefPtr<Widget> TextField::createCloneInstance() const
{
	return Node::make<TextField>();
}

void TextField::copyProperties(const Widget &from)
{
	Widget::copyProperties(from);
	const TextField &other = static_cast<const TextField &>(from);
	maxLength = other.maxLength;
	text = other.text;
	placeholder = other.placeholder;
	fontName = other.fontName;
	fontSize = other.fontSize;
	password = other.password;
}

void TextField::fire(TextFieldEvent event)
{
	RefPtr<Widget> keep(this);
	// Runs a copy, since the listener may replace or clear `eventListener` while it executes.
	EventListener listener = eventListener;
	if(listener)
		listener(this, event);
}

} // namespace eng
