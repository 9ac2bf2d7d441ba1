/*
 * Creates requests and copies their body bytes.
 */
#include "engine/net/HttpRequest.h"

namespace eng {

RefPtr<HttpRequest> HttpRequest::create()
{
	return RefPtr<HttpRequest>::adopt(new HttpRequest());
}

void HttpRequest::setRequestData(const char *data, size_t size)
{
	// Null data gives an empty body.
	if(!data)
		size = 0;
	body.assign(data, data + size);
}

} // namespace eng
