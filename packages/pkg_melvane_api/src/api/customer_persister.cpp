/*
 * Ties the customer calls, from creating and saving to validating, to addresses under
 * zv.customer.persister. Each address spells out its method name in lower case with dots between
 * the words, so GetCustomerById goes to get.customer.by.id.
 */
#include "pkg_melvane_api/api/customer_persister.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_CustomerPersister)

MELVANE_CALL_AT(_CustomerPersister, CustomerPersister, Create, "zv.customer.persister.create")
MELVANE_CALL_AT(_CustomerPersister, CustomerPersister, GetCustomerById, "zv.customer.persister.get.customer.by.id")
MELVANE_CALL_AT(_CustomerPersister, CustomerPersister, GetCustomerIds, "zv.customer.persister.get.customer.ids")
MELVANE_CALL_AT(_CustomerPersister, CustomerPersister, Save, "zv.customer.persister.save")
MELVANE_CALL_AT(_CustomerPersister, CustomerPersister, ShouldLoadDefaultDefinitions,
    "zv.customer.persister.should.load.default.definitions")
MELVANE_CALL_AT(_CustomerPersister, CustomerPersister, Validate, "zv.customer.persister.validate")
