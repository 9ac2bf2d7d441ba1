#pragma once

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

// A raw connection to the server, for clients that misbehave.
class RawConnection
{
public:
	explicit RawConnection(int port)
	{
		fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
		sockaddr_in address{};
		address.sin_family = AF_INET;
		address.sin_port = htons(static_cast<uint16_t>(port));
		address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		if(fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
		{
			::close(fd);
			fd = -1;
		}
	}
	~RawConnection()
	{
		if(fd >= 0)
			::close(fd);
	}
	RawConnection(const RawConnection &) = delete;
	RawConnection &operator=(const RawConnection &) = delete;

	bool isOpen() const { return fd >= 0; }
	bool send(const std::string &bytes)
	{
		size_t done = 0;
		while(fd >= 0 && done < bytes.size())
		{
			const ssize_t sent = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
			if(sent <= 0)
				return false;
			done += static_cast<size_t>(sent);
		}
		return fd >= 0;
	}
	// What arrives within `limit`, until the server closes or goes quiet.
	std::string receive(std::chrono::milliseconds limit)
	{
		std::string got;
		char buffer[4096];
		pollfd poller{fd, POLLIN, 0};
		while(::poll(&poller, 1, static_cast<int>(limit.count())) > 0)
		{
			const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
			if(n <= 0)
			{
				closedByServer = true;
				break;
			}
			got.append(buffer, static_cast<size_t>(n));
		}
		return got;
	}
	// True when the server has closed its side: the socket reads as ended now.
	bool isClosedByServer()
	{
		pollfd poller{fd, POLLIN, 0};
		char byte;
		return closedByServer ||
			(::poll(&poller, 1, 0) > 0 && ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0);
	}

private:
	int fd = -1;
	bool closedByServer = false;
};
