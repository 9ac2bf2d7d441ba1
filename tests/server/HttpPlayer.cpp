/*
 * Plays one client of a local server by posting framed commands and unpacking the framed replies.
 * PostBody does the sending for all the others and keeps the session cookie between posts, so the
 * order of calls matters: a role is entered before its data is asked for. Failed exchanges give
 * default-valued messages, so callers see zeros.
 */
#include "tests/server/HttpPlayer.h"

#include "Classes/core/LoginSecrets.h"
#include "Classes/core/md5.h"

#include "Cmd.CS.pb.h"

#include <httplib.h>

const std::string HttpPlayer::Password = "kapse";

HttpPlayer::Posted HttpPlayer::PostBody(const std::string &body, const std::string &at)
{
	// A new client for each post means no connection is carried over; the cookie alone ties the
	// posts together.
	httplib::Client client("127.0.0.1", port);
	client.set_connection_timeout(5);
	client.set_read_timeout(5);
	client.set_tcp_nodelay(true);
	httplib::Headers headers;
	if(!cookie.empty())
		headers.emplace("Cookie", cookie);
	httplib::Result result = client.Post(at.empty() ? path : at, headers, body, "application/octet-stream");
	Posted posted;
	// When no HTTP response came, status stays 0 and frame stays empty.
	if(!result)
		return posted;
	posted.status = result->status;
	posted.setCookie = result->get_header_value("Set-Cookie");
	// Keeps the name and value only: "session=ab; Path=/" becomes "session=ab". Without a
	// semicolon find gives npos and the whole text is kept. A reply that sets no cookie leaves the
	// old one in place.
	if(!posted.setCookie.empty())
		cookie = posted.setCookie.substr(0, posted.setCookie.find(';'));
	posted.frame = NetFrame::Unpack(result->body.data(), result->body.size());
	return posted;
}

uint32_t HttpPlayer::ErrorOf(const std::string &body)
{
	const Posted posted = PostBody(body);
	Common::MsgCommReturnRsp error;
	if(!posted.frame || posted.frame->cmd != Common::MSG_COMM_RETURN_RSP || !error.ParseFromString(posted.frame->payload))
		return 0;
	return error.errorid();
}

uint32_t HttpPlayer::Register(const std::string &name, const std::string &password)
{
	Common::MsgRegisterAccount request;
	request.set_accountid(name);
	request.set_hashedpwd(password);
	return Exchange<Common::MsgRegisterAccountRsp>(Common::MSG_REGISTER_ACCOUNT, request, Common::MSG_REGISTER_ACCOUNT_RSP)
		.regres();
}

uint32_t HttpPlayer::SignIn(const std::string &name)
{
	Common::MsgAccountLogin request;
	request.set_accountid(name);
	// Signing in sends the salted MD5 of the shared password, while Register sends its password
	// argument as it is.
	request.set_hashedpwd(md5(std::string(LoginSecrets::DefaultSalt) + Password).toString());
	return Exchange<Common::MsgAccountLoginRsp>(Common::MSG_ACCOUNT_LOGIN, request, Common::MSG_ACCOUNT_LOGIN_RSP)
		.loginres();
}

uint32_t HttpPlayer::NewPlayer(const std::string &name)
{
	Common::MsgRegisterAccount registration;
	registration.set_accountid(name);
	registration.set_hashedpwd(Password);
	// The uin from this reply goes into the creation request, and the role id from that one into
	// the login.
	const uint32_t uin = Exchange<Common::MsgRegisterAccountRsp>(Common::MSG_REGISTER_ACCOUNT, registration,
		Common::MSG_REGISTER_ACCOUNT_RSP).uin();
	Common::MsgUserCreateReq create;
	create.set_uin(uin);
	create.set_rname(name);
	create.set_cardid(2001);
	const uint32_t roleId =
		Exchange<Common::MsgUserCreateRsp>(Common::MSG_USER_CREATE_REQ, create, Common::MSG_USER_CREATE_RSP).roleid();
	Common::MsgUserLoginReq enter;
	enter.set_roleid(roleId);
	EXPECT_EQ(Exchange<Common::MsgUserLoginRsp>(Common::MSG_USER_LOGIN_REQ, enter, Common::MSG_USER_LOGIN_RSP).retcode(), 0u)
		<< name;
	return roleId;
}

Common::StUserBase HttpPlayer::Base()
{
	return Exchange<Common::MsgUserBaseInfoRsp>(Common::MSG_USERBASEINFO_REQ, Common::MsgUserBaseInfoReq(),
		Common::MSG_USERBASEINFO_RSP).base();
}
