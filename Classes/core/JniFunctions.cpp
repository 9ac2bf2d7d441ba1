#include "Classes/core/JniFunctions.h"

#include "engine/platform/AppBridge.h"

const char *const JavaBridgeClass = "com/cardbattle/client/GameBridge";

std::list<DialogContent> g_lstContents;

namespace {

bool CallVoid(const char *name, const char *signature, const eng::AppBridge::Args &args = {})
{
	return eng::AppBridge::getInstance().callStaticVoidMethod(JavaBridgeClass, name, signature, args);
}

void Answer(int answer)
{
	DialogContent *content = GetContent();
	if(!content)
		return;
	// Take the entry off first: the callback may show the next dialog. The
	// target is held until its answer returns, as the answer may close the
	// panel that owns it and so let go of its last other reference.
	eng::RefPtr<eng::Ref> target = std::move(content->target);
	DialogCallback callback = content->callback;
	g_lstContents.pop_back();
	// Held by nobody else, the target has nobody left to hear the answer:
	// it goes with the entry.
	if(target->getReferenceCount() > 1)
		(target.get()->*callback)(answer);
}

} // namespace

std::string andriod_UserName()
{
	return eng::AppBridge::getInstance()
		.callStaticStringMethod(JavaBridgeClass, "GetUserName", "()Ljava/lang/String;")
		.value_or(std::string());
}

std::string GetCMSDKLoginName()
{
	return andriod_UserName();
}

bool GetCMSDKMusicEnable()
{
	return eng::AppBridge::getInstance().callStaticBooleanMethod(JavaBridgeClass, "GetMusicEnable", "()Z").value_or(true);
}

bool IsSoundEnable()
{
	return GetCMSDKMusicEnable();
}

void AskExitGame()
{
	CallVoid("GameExit", "()V");
}

void android_ShortText(const std::string &text)
{
	CallVoid("ShortText", "(Ljava/lang/String;)V", {text});
}

void ShortText(const std::string &text)
{
	android_ShortText(text);
}

void android_LoadEnd()
{
	CallVoid("LoadEnd", "()V");
}

void android_MoreGame()
{
	CallVoid("MoreGame", "()V");
}

void MoreGame()
{
	android_MoreGame();
}

void android_ShowSysDialog(const std::string &title, const std::string &message, const std::string &positive,
	const std::string &negative, eng::Ref *target, DialogCallback callback)
{
	if(!target || !callback)
		return;
	// Queue the answer slot only once the dialog is really up: a slot for a
	// dialog that never appeared would take the answer meant for another.
	if(!CallVoid("ShowSysDialog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
		   {title, message, positive, negative}))
		return;
	g_lstContents.push_back(DialogContent{eng::RefPtr<eng::Ref>(target), callback});
}

void ShowSysDialog(const std::string &title, const std::string &message, const std::string &positive,
	const std::string &negative, eng::Ref *target, DialogCallback callback)
{
	android_ShowSysDialog(title, message, positive, negative, target, callback);
}

void OnNegative()
{
	Answer(1);
}

void OnPositive()
{
	Answer(2);
}

void RegisterDialogCallbacks()
{
	eng::AppBridge::getInstance().registerNativeCallback("OnNegative", OnNegative);
	eng::AppBridge::getInstance().registerNativeCallback("OnPositive", OnPositive);
}

DialogContent *GetContent()
{
	return g_lstContents.empty() ? nullptr : &g_lstContents.back();
}
