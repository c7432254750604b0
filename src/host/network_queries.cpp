/*
 * Fills a default-built NetworkQueries with lambdas that forward to the engine, so both members
 * are callable without further setup.
 */
#include "host/network_queries.h"

#include "engine/lookup.h"
#include "engine/reachability.h"

namespace lanmora {

NetworkQueries::NetworkQueries()
    : reachable([](Lab& lab, const PingSource& source, std::string_view address) {
        return pcping(lab, source, address);
      }),
      owner([](Lab& lab, std::string_view address) { return searchjk(lab, address); }) {}

}  // namespace lanmora
