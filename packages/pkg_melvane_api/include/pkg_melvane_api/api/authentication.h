/*
 * Declares the session calls as pairs of a parameters and a result class, which the sub-API class
 * at the end binds by name to its calls. Three pushes stand beside them, each with its own payload
 * class and address. Logout and keep-alive name their session explicitly through a parameter, so
 * the caller has to supply the id.
 */
#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class AuthenticationLogoutParameters : public Parameters
{
    MELVANE_PARAMETERS(AuthenticationLogoutParameters)
    MELVANE_PARAMETER(sessionId)
};

class AuthenticationLogoutResult : public Result
{
    MELVANE_RESULT(AuthenticationLogoutResult)
};

class AuthenticationKeepAliveParameters : public Parameters
{
    MELVANE_PARAMETERS(AuthenticationKeepAliveParameters)
    MELVANE_PARAMETER(sessionId)
};

// Adds no getter of its own, so a caller learns only what the Result base offers.
class AuthenticationKeepAliveResult : public Result
{
    MELVANE_RESULT(AuthenticationKeepAliveResult)
};

class AuthenticationGeneratePasswordParameters : public Parameters
{
    MELVANE_PARAMETERS(AuthenticationGeneratePasswordParameters)
    MELVANE_PARAMETER(maximumLength)
};

class AuthenticationGeneratePasswordResult : public Result
{
    MELVANE_RESULT(AuthenticationGeneratePasswordResult)
    MELVANE_RESULT_TEXT(password)
};

// The push address contains no session id, so a handler has to compare this `sessionId` with its
// own session before it treats the logout as meant for it. The same holds for the two payloads
// below.
class AuthenticationLogoutAccessDeniedMessagePayload : public Result
{
    MELVANE_RESULT(AuthenticationLogoutAccessDeniedMessagePayload)
    MELVANE_RESULT_TEXT(sessionId)
};
class AuthenticationLogoutInactiveSessionMessagePayload : public Result
{
    MELVANE_RESULT(AuthenticationLogoutInactiveSessionMessagePayload)
    MELVANE_RESULT_TEXT(sessionId)
};
class AuthenticationLogoutPreviousSessionMessagePayload : public Result
{
    MELVANE_RESULT(AuthenticationLogoutPreviousSessionMessagePayload)
    MELVANE_RESULT_TEXT(sessionId)
};

// Logging out, keeping the session alive, generating a password and the forced logouts.
class _Authentication
{
    MELVANE_SUB_API(_Authentication)
    MELVANE_CALL(Authentication, Logout)
    MELVANE_CALL(Authentication, KeepAlive)
    MELVANE_CALL(Authentication, GeneratePassword)
    MELVANE_PUSH(
        LogoutAccessDenied, AuthenticationLogoutAccessDeniedMessagePayload, "zv.authentication.logout.access.denied")
    MELVANE_PUSH(LogoutInactiveSession, AuthenticationLogoutInactiveSessionMessagePayload,
        "zv.authentication.logout.inactive.session")
    MELVANE_PUSH(LogoutPreviousSession, AuthenticationLogoutPreviousSessionMessagePayload,
        "zv.authentication.logout.previous.session")
};
