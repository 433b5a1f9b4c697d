"""A real mail server for the feedback test: aiosmtpd on 127.0.0.1, STARTTLS required,
AUTH LOGIN required. Prints its port, then writes each message it receives to the output
file as JSON (envelope sender, recipients, message bytes as Latin-1 text). Ends after two
minutes at most, or when its standard input closes."""

import asyncio
import json
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

cert, key, user, password, output = sys.argv[1:6]


class Handler:
    async def handle_DATA(self, server, session, envelope):
        with open(output, "w", encoding="utf-8") as f:
            json.dump({
                "mail_from": envelope.mail_from,
                "rcpt_tos": envelope.rcpt_tos,
                "authenticated": bool(session.authenticated),
                "login": session.auth_data.login.decode("utf-8")
                         if isinstance(session.auth_data, LoginPassword) else None,
                "tls": session.ssl is not None,
                "content": envelope.original_content.decode("latin-1"),
            }, f)
        return "250 Message accepted"


def authenticate(server, session, envelope, mechanism, auth_data):
    ok = (mechanism == "LOGIN" and isinstance(auth_data, LoginPassword)
          and auth_data.login == user.encode() and auth_data.password == password.encode())
    return AuthResult(success=ok, auth_data=auth_data)


async def main():
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(Handler(), hostname="mail.test", tls_context=context, require_starttls=True,
                     authenticator=authenticate, auth_required=True, auth_require_tls=True),
        "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    stdin_closed = loop.run_in_executor(None, sys.stdin.read)
    await asyncio.wait_for(stdin_closed, timeout=120)


try:
    asyncio.run(main())
except asyncio.TimeoutError:
    pass
