# What every package's bill of materials (CycloneDX 1.5 JSON) takes from the
# build: the product, its supplier, the version, the commit and its time.
#
# tavik_bill_of_materials(SCRIPT PRODUCT SUPPLIER SETTINGS): at install, after
# SETTINGS (CMake code that sets the writer's own TAVIK_SBOM_* variables),
# SCRIPT writes the bill of materials of what was installed, with the helpers
# of BillOfMaterialsJson.cmake.
function(tavik_bill_of_materials script product supplier settings)
    install(CODE "
        set(TAVIK_SBOM_PRODUCT [[${product}]])
        set(TAVIK_SBOM_SUPPLIER [[${supplier}]])
        set(TAVIK_SBOM_VERSION ${PROJECT_VERSION})
        set(TAVIK_SBOM_COMMIT ${TAVIK_SOURCE_COMMIT})
        set(TAVIK_SBOM_EPOCH ${TAVIK_SOURCE_DATE_EPOCH})
        ${settings}
    ")
    install(SCRIPT ${script})
endfunction()
