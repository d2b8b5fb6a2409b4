# Build settings of the compiled-in configuration (values may be overridden with -D).
set(TAVREL_PRODUCT_NAME "Tavrel鼠标助手" CACHE STRING "Product name")
set(TAVREL_IDENTIFIER "com.tavrelapp.desktop" CACHE STRING "Application identifier")
set(TAVREL_UPDATE_HOST "https://update.tavrelapp.com" CACHE STRING "Update host (scheme and host)")
set(TAVREL_UPDATE_PUBKEY
  "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgMTRGNzAzNzU0RERENTc5QgpSV1NiVjkxTmRRUDNGRVZuVzhvNitjdWUrZ295QWNGREpUU003YjZCMStVQ1phUkhqRHJ0ekpvWAo="
  CACHE STRING "minisign public key (Base64) that update packages are verified with")
set(TAVREL_MINIMUM_VERSION_URL "https://update.tavrelapp.com/minimum.json" CACHE STRING "Minimum-version document")
set(TAVREL_HELP_URL "https://docs.tavrelapp.com/help" CACHE STRING "Help document")
set(TAVREL_ANALYTICS_HOST "https://analytics.tavrelapp.com" CACHE STRING "Web-analytics host")
set(TAVREL_ANALYTICS_SITE_ID "tavrel-desktop" CACHE STRING "Web-analytics site id")
set(TAVREL_STORAGE_HOSTS "https://oss.tavrelapp.com https://cdn-oss.tavrelapp.com" CACHE STRING "Object-storage hosts")
set(TAVREL_ASSET_HOST "https://assets.tavrelapp.com" CACHE STRING "Asset host")
set(TAVREL_SERVICE_HOST "https://api.tavrelapp.com" CACHE STRING "Web-service host")
set(TAVREL_VERSION "1.0.7")
