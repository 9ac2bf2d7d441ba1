#include "engine/actions/CallFunc.h"

namespace eng {

RefPtr<CallFunc> CallFunc::create(std::function<void()> function)
{
	return make<CallFunc>([function = std::move(function)](Node *) { function(); }, nullptr);
}

RefPtr<CallFunc> CallFunc::createWithNode(Function function)
{
	return make<CallFunc>(std::move(function), nullptr);
}

CallFunc::CallFunc(Function function, Ref *object) : FiniteTimeAction(0), function(std::move(function)), object(object)
{
}

void CallFunc::startWithTarget(Node *node)
{
	FiniteTimeAction::startWithTarget(node);
	called = false;
}

void CallFunc::seek(int64_t)
{
	if(called || cancelled || !function)
		return;
	called = true;
	// The object and this action stay alive for the call even if it frees the node.
	RefPtr<Ref> keepObject = object;
	RefPtr<CallFunc> keepSelf(this);
	function(target);
}

RefPtr<FiniteTimeAction> CallFunc::reverse() const
{
	return make<CallFunc>(function, object);
}

} // namespace eng
