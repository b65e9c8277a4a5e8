# The delivered format catalogue's source, which tests and benchmarks build their tournaments
# from: its path reaches TARGET's code as KRV_CATALOGUE_SOURCE.
function(krv_use_catalogue_source target)
  target_compile_definitions(${target} PRIVATE KRV_CATALOGUE_SOURCE="${PROJECT_SOURCE_DIR}/formats/catalogue.txt")
endfunction()
