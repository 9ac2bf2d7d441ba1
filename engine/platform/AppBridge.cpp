/*
 * Connects the app with its platform side in both directions through two tables, one of methods
 * and one of callbacks. The typed calls all go through callStaticMethod(), which records the call,
 * copies the method out and runs it on the caller's thread. Posted callbacks take the other way:
 * they wait in the MainThreadQueue and look up their handler when they run. One mutex guards both
 * tables and the call record, and it is released before any method or handler runs.
 */
#include "engine/platform/AppBridge.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/DesktopOptions.h"

namespace eng {

AppBridge &AppBridge::getInstance()
{
	static AppBridge instance;
	return instance;
}

void AppBridge::registerStaticMethod(const std::string &classPath, const std::string &name,
	const std::string &signature, Method method)
{
	std::lock_guard<std::mutex> lock(mutex);
	methods[Key(classPath, name, signature)] = std::move(method);
}

void AppBridge::unregisterStaticMethod(const std::string &classPath, const std::string &name,
	const std::string &signature)
{
	std::lock_guard<std::mutex> lock(mutex);
	methods.erase(Key(classPath, name, signature));
}

bool AppBridge::hasStaticMethod(const std::string &classPath, const std::string &name,
	const std::string &signature) const
{
	std::lock_guard<std::mutex> lock(mutex);
	return methods.count(Key(classPath, name, signature)) != 0;
}

std::optional<AppBridge::Value> AppBridge::callStaticMethod(const std::string &classPath, const std::string &name,
	const std::string &signature, const Args &args)
{
	Method method;
	{
		std::lock_guard<std::mutex> lock(mutex);
		auto found = methods.find(Key(classPath, name, signature));
		// Recorded before the method runs, and also when the lookup failed, so nested calls appear
		// after the call that made them.
		calls.push_back(Call{classPath, name, signature, args, found != methods.end()});
		if(found == methods.end())
			return std::nullopt;
		// A copy, so the method may unregister or replace itself while it runs. An empty method
		// still counts as found and gives an empty value.
		method = found->second;
	}
	// Outside the lock: a method may call back into the bridge.
	return method ? method(args) : Value();
}

std::optional<std::string> AppBridge::callStaticStringMethod(const std::string &classPath, const std::string &name,
	const std::string &signature, const Args &args)
{
	std::optional<Value> value = callStaticMethod(classPath, name, signature, args);
	if(!value)
		return std::nullopt;
	// The type must match exactly: a method that returned a bool or an empty value gives no text
	// here, not a converted string.
	if(const std::string *text = std::get_if<std::string>(&*value))
		return *text;
	log("AppBridge: %s%s gave no text", name.c_str(), signature.c_str());
	return std::nullopt;
}

std::optional<bool> AppBridge::callStaticBooleanMethod(const std::string &classPath, const std::string &name,
	const std::string &signature, const Args &args)
{
	std::optional<Value> value = callStaticMethod(classPath, name, signature, args);
	if(!value)
		return std::nullopt;
	if(const bool *flag = std::get_if<bool>(&*value))
		return *flag;
	log("AppBridge: %s%s gave no boolean", name.c_str(), signature.c_str());
	return std::nullopt;
}

bool AppBridge::callStaticVoidMethod(const std::string &classPath, const std::string &name,
	const std::string &signature, const Args &args)
{
	// Only the lookup decides: a method that returns a bool or text still gives true, and its
	// value is dropped.
	return callStaticMethod(classPath, name, signature, args).has_value();
}

void AppBridge::installDesktopDefaults(const std::string &classPath, const DesktopOptions &options)
{
	// Copied out of the options so that the lambdas do not depend on how long the options object
	// lives.
	std::string loginName = options.loginName;
	bool soundAllowed = options.soundAllowed;
	std::function<void()> exitPrompt = options.exitPrompt;
	registerStaticMethod(classPath, "GetUserName", "()Ljava/lang/String;",
		[loginName](const Args &) { return Value(loginName); });
	registerStaticMethod(classPath, "GetMusicEnable", "()Z",
		[soundAllowed](const Args &) { return Value(soundAllowed); });
	registerStaticMethod(classPath, "GameExit", "()V", [exitPrompt](const Args &) {
		if(exitPrompt)
			exitPrompt();
		return Value();
	});
	// Does nothing itself; the record is made by callStaticMethod(). The empty value makes
	// callStaticVoidMethod() report true, where an unregistered name would give false.
	auto recordOnly = [](const Args &) { return Value(); };
	registerStaticMethod(classPath, "ShortText", "(Ljava/lang/String;)V", recordOnly);
	registerStaticMethod(classPath, "LoadEnd", "()V", recordOnly);
	registerStaticMethod(classPath, "MoreGame", "()V", recordOnly);
	registerStaticMethod(classPath, "ShowSysDialog",
		"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", recordOnly);
}

void AppBridge::registerNativeCallback(const std::string &name, std::function<void()> handler)
{
	std::lock_guard<std::mutex> lock(mutex);
	callbacks[name] = std::move(handler);
}

void AppBridge::postNativeCallback(const std::string &name)
{
	// The handler is looked up when it runs, on the main thread.
	MainThreadQueue::getInstance().post([this, name] {
		std::function<void()> handler;
		{
			std::lock_guard<std::mutex> lock(mutex);
			auto found = callbacks.find(name);
			if(found == callbacks.end())
				return;
			// Copied so the handler can run after the lock is released and may register callbacks
			// or call methods itself.
			handler = found->second;
		}
		if(handler)
			handler();
	});
}

std::vector<AppBridge::Call> AppBridge::getCalls() const
{
	std::lock_guard<std::mutex> lock(mutex);
	return calls;
}

int AppBridge::countCalls(const std::string &name) const
{
	std::lock_guard<std::mutex> lock(mutex);
	int count = 0;
	// Matches by name alone, so calls under different class paths or signatures add up. Two found
	// calls and one failed lookup of the same name count as 2.
	for(const Call &call : calls)
		if(call.found && call.name == name)
			++count;
	return count;
}

void AppBridge::clearCalls()
{
	std::lock_guard<std::mutex> lock(mutex);
	calls.clear();
}

void AppBridge::reset()
{
	std::lock_guard<std::mutex> lock(mutex);
	methods.clear();
	// A callback posted before the reset but not yet run finds no handler afterwards and does
	// nothing.
	callbacks.clear();
	calls.clear();
}

} // namespace eng
