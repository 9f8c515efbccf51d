# The layer chain, in one place: each layer and the layers it builds on directly (a layer
# may use everything below those too). kestrum_layer links a layer's library to the
# libraries of these layers, and scripts/check-layers.sh reads these lines to check every
# include, so the two never disagree. Layers without units yet have no library.
kestrum_laag(platform)
kestrum_laag(widgets platform)
kestrum_laag(util platform)
kestrum_laag(dates util)
kestrum_laag(settings dates)
kestrum_laag(store settings)
kestrum_laag(database store)
kestrum_laag(selection database)
kestrum_laag(kinship database)
kestrum_laag(gedcom selection)
kestrum_laag(templates selection kinship)
kestrum_laag(reports templates)
kestrum_laag(checks kinship)
kestrum_laag(media database)
kestrum_laag(maintenance database media)
kestrum_laag(online database)
kestrum_laag(plugins database)
kestrum_laag(ui widgets reports checks gedcom media maintenance online plugins)
kestrum_laag(app ui)
