#include "engine/net/CurlBackend.h"

#include <curl/curl.h>

#include <mutex>

namespace eng {

namespace {

// Where the body goes, and how much of it may come.
struct BodySink
{
	std::vector<char> *body;
	size_t limit;
	bool overLimit = false;
};

size_t appendBody(char *data, size_t size, size_t count, void *user) noexcept
{
	auto *sink = static_cast<BodySink *>(user);
	const size_t bytes = size * count;
	// Returning less than was handed over stops the transfer: the rest of an
	// oversized body is never read.
	if(sink->limit != 0 && sink->body->size() + bytes > sink->limit)
	{
		sink->overLimit = true;
		return 0;
	}
	sink->body->insert(sink->body->end(), data, data + bytes);
	return bytes;
}

// Non-zero aborts the transfer: the client is shutting down.
int checkCancel(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept
{
	return static_cast<const std::atomic<bool> *>(user)->load() ? 1 : 0;
}

struct CurlDeleter
{
	void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
	void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

} // namespace

// libcurl's cookie engine, shared by every exchange of this backend. The
// exchanges run one at a time on the worker, but the share handle still
// wants its lock, so it gets a real one.
struct CurlBackend::Cookies
{
	CURLSH *share = nullptr;
	std::mutex mutex;

	Cookies()
	{
		share = curl_share_init();
		if(!share)
			return;
		curl_share_setopt(share, CURLSHOPT_LOCKFUNC, lock);
		curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, unlock);
		curl_share_setopt(share, CURLSHOPT_USERDATA, this);
		curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
	}
	~Cookies()
	{
		if(share)
			curl_share_cleanup(share);
	}

	static void lock(CURL *, curl_lock_data, curl_lock_access, void *user) noexcept
	{
		static_cast<Cookies *>(user)->mutex.lock();
	}
	static void unlock(CURL *, curl_lock_data, void *user) noexcept
	{
		static_cast<Cookies *>(user)->mutex.unlock();
	}
};

CurlBackend::CurlBackend()
{
	// Not thread-safe itself, so done once before any worker runs.
	static std::once_flag once;
	std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
	cookies = std::make_unique<Cookies>();
}

CurlBackend::~CurlBackend() = default;

std::optional<HttpResponse> CurlBackend::perform(const HttpExchange &exchange, const std::atomic<bool> &cancel)
{
	HttpResponse response;
	std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
	if(!curl)
	{
		response.errorText = "could not start an HTTP transfer";
		return response;
	}
	std::unique_ptr<curl_slist, CurlDeleter> headers;
	for(const std::string &line : exchange.headers)
		headers.reset(curl_slist_append(headers.release(), line.c_str()));
	// Large bodies would otherwise wait for a 100-continue the server may never send.
	headers.reset(curl_slist_append(headers.release(), "Expect:"));
	std::unique_ptr<curl_slist, CurlDeleter> connectTo;
	if(!exchange.connectTo.empty())
		connectTo.reset(curl_slist_append(nullptr, ("::" + exchange.connectTo).c_str()));

	char errorBuffer[CURL_ERROR_SIZE] = {};
	BodySink sink{&response.body, exchange.responseLimit};
	CURL *handle = curl.get();
	curl_easy_setopt(handle, CURLOPT_URL, exchange.url.c_str());
	curl_easy_setopt(handle, CURLOPT_POST, 1L);
	curl_easy_setopt(handle, CURLOPT_POSTFIELDS, exchange.body.data());
	curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(exchange.body.size()));
	curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
	if(connectTo)
		curl_easy_setopt(handle, CURLOPT_CONNECT_TO, connectTo.get());
	// An empty file name turns the cookie engine on without reading or writing a file.
	if(cookies->share)
		curl_easy_setopt(handle, CURLOPT_SHARE, cookies->share);
	curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
	// A stated length past the limit is refused before any of the body is read.
	if(exchange.responseLimit != 0)
		curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(exchange.responseLimit));
	curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendBody);
	curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
	curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
	curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
	curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
	curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, checkCancel);
	curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &cancel);
	curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, exchange.connectTimeoutSeconds);
	curl_easy_setopt(handle, CURLOPT_TIMEOUT, exchange.readTimeoutSeconds);

	CURLcode code = curl_easy_perform(handle);
	curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.statusCode);
	if(sink.overLimit || code == CURLE_FILESIZE_EXCEEDED)
		return HttpResponse::tooLarge(response.statusCode, exchange.responseLimit);
	if(code != CURLE_OK)
	{
		response.errorText = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
		return response;
	}
	response.success = response.statusCode >= 200 && response.statusCode < 300;
	if(!response.success)
		response.errorText = "HTTP status " + std::to_string(response.statusCode);
	return response;
}

} // namespace eng
