#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

#include <string>

// The kind of prompt: the confirm form has a confirm and a cancel button;
// every other kind shows the text and the frame only.
enum tips_type
{
	TIPS_CONFIRM = 0,
	TIPS_NOTICE = 1,
};

// A member function without arguments of the object a prompt calls back.
using TipsSelector = void (eng::Ref::*)();

// A full-screen modal prompt: a framed text and, in its confirm form, a
// confirm and a cancel button. Either button closes the prompt and then calls
// its owner back. While it is in the scene it claims every touch (priority
// -130, swallowing); its buttons are served first (-131).
//
// The callback targets are retained while the prompt is set up and shown and
// let go when it leaves the scene, so a target that holds the prompt (its
// parent panel, say) is never kept alive by it, and a callback never reaches
// a freed object. The callback runs after the prompt has left the scene and
// may have been freed.
class Tipslayer : public eng::Layer
{
public:
	static constexpr int kTouchPriority = -130;
	static constexpr int kMenuPriority = -131;
	static constexpr int kConfirmTag = 100;
	static constexpr int kCancelTag = 101;

	static eng::RefPtr<Tipslayer> create();
	~Tipslayer() override;

	// Window-sized, taking touches once it enters a scene.
	bool init() override;

	void set_msg(const std::string &text);
	// The plain form: the text in font size 36, centred, 60 above the middle.
	void show_msg();
	// The framed form: `frameImage` in the middle of the window, the buttons
	// for kind TIPS_CONFIRM, and the text in font size 28 inside `area` at
	// `position`.
	void show_msg(const eng::Vec2 &position, const eng::Size &area, tips_type type, const std::string &frameImage);
	// The framed form, calling `selector` on `target` after the confirm button.
	void show_msg(const eng::Vec2 &position, const eng::Size &area, tips_type type, const std::string &frameImage,
		eng::Ref *target, TipsSelector selector);
	template <class T>
	void show_msg(const eng::Vec2 &position, const eng::Size &area, tips_type type, const std::string &frameImage,
		T *target, void (T::*selector)())
	{
		show_msg(position, area, type, frameImage, target, static_cast<TipsSelector>(selector));
	}
	// Calls `selector` on `target` after the cancel button.
	void setCancelCallBack(eng::Ref *target, TipsSelector selector);
	template <class T>
	void setCancelCallBack(T *target, void (T::*selector)())
	{
		setCancelCallBack(target, static_cast<TipsSelector>(selector));
	}

	// Button handlers: close the prompt, then call back. Each may free the
	// prompt.
	void menu_yes_clicked(eng::Ref *sender);
	void menu_no_clicked(eng::Ref *sender);
	// Closes the prompt without a callback; no button uses it.
	void menu_ok_clicked(eng::Ref *sender);
	// The owner's way to close a prompt without buttons.
	void remove_tips_frame();

	void onExit() override;
	bool onTouchBegan(eng::Touch *touch) override;
	void onTouchMoved(eng::Touch *touch) override;
	void onTouchEnded(eng::Touch *touch) override;

	const std::string &getMsg() const { return msg; }
	// Null unless the confirm form was built.
	eng::Menu *getMenu() const { return menu; }

	Tipslayer() = default;

private:
	// Closes the prompt, then calls `selector` on `target` when both are set.
	void closeAndCall(eng::RefPtr<eng::Ref> target, TipsSelector selector);
	void buildButtons();

	std::string msg;
	TipsSelector confirmSelector = nullptr;
	TipsSelector cancelSelector = nullptr;
	eng::RefPtr<eng::Ref> cancelTarget;
	eng::RefPtr<eng::Ref> confirmTarget;
	eng::RefPtr<eng::Menu> menu;
};
