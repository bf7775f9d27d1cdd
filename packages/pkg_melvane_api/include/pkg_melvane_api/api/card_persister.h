/*
 * Declares one query that takes a customer and a card and returns a list of id texts, bound to its
 * call by name.
 */
#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class CardPersisterGetCardIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(CardPersisterGetCardIdsParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(card)
};

class CardPersisterGetCardIdsResult : public Result
{
    MELVANE_RESULT(CardPersisterGetCardIdsResult)
    MELVANE_RESULT_TEXTS(ids)
};

// The child cards of a card.
class _CardPersister
{
    MELVANE_SUB_API(_CardPersister)
    MELVANE_CALL(CardPersister, GetCardIds)
};
