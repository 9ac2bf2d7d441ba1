#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <list>
#include <string>

// The native side of the app's Java bridge class: the platform services the
// game reaches through static methods of that one class (login name, music
// setting, exit prompt, and a few that no screen uses yet), and the two
// callbacks by which the platform answers a system dialog. Main thread only;
// the platform's answers are brought onto it by the app bridge.

// The bridge class, as the app's Java side names it.
extern const char *const JavaBridgeClass;

// Called on the target with 1 for the negative answer, 2 for the positive one.
using DialogCallback = void (eng::Ref::*)(int answer);

// One shown dialog waiting for its answer; retains its target while it waits.
struct DialogContent
{
	eng::RefPtr<eng::Ref> target;
	DialogCallback callback = nullptr;
};

// Dialogs in the order they were shown; answers go to the last one first.
extern std::list<DialogContent> g_lstContents;

// The platform's login name of the player; empty when the platform has none.
std::string andriod_UserName();
std::string GetCMSDKLoginName();
// Whether the platform allows music; true when it does not say.
bool GetCMSDKMusicEnable();
bool IsSoundEnable();
// The platform's exit prompt.
void AskExitGame();
// Offered by the platform, used by no screen yet.
void android_ShortText(const std::string &text);
void ShortText(const std::string &text);
void android_LoadEnd();
void android_MoreGame();
void MoreGame();
// Shows the platform's two-button dialog; the answer reaches
// (target->*callback)(answer) later, unless the target has been released by
// everyone else meanwhile. Nothing waits for an answer when the target or
// callback is missing or the platform cannot show the dialog.
void android_ShowSysDialog(const std::string &title, const std::string &message, const std::string &positive,
	const std::string &negative, eng::Ref *target, DialogCallback callback);
void ShowSysDialog(const std::string &title, const std::string &message, const std::string &positive,
	const std::string &negative, eng::Ref *target, DialogCallback callback);

// The platform's answers to the last dialog shown; nothing when none waits.
void OnNegative();
void OnPositive();
// Makes OnNegative and OnPositive reachable from the platform, by those names.
void RegisterDialogCallbacks();
// The dialog the next answer goes to, or null.
DialogContent *GetContent();
