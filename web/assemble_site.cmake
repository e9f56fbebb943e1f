# Run with cmake -P after the program is linked: copies the site's files into SITE and writes
# its service worker, whose cache name carries the version and a digest of the files, so that
# any change of the site is a new cache. Arguments: SITE, FILES (a ;-list of paths whose
# names stay, "|" between them), SW_IN, VERSION.
string(REPLACE "|" ";" FILES "${FILES}")
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
set(names)
set(digests)
foreach(path IN LISTS FILES)
  get_filename_component(name ${path} NAME)
  file(COPY_FILE ${path} ${SITE}/${name})
  file(SHA256 ${path} digest)
  list(APPEND names "\"${name}\"")
  string(APPEND digests ${digest})
endforeach()
string(SHA256 SITE_DIGEST "${digests}")
string(SUBSTRING ${SITE_DIGEST} 0 16 SITE_DIGEST)
list(JOIN names ", " SITE_FILES)
set(PROJECT_VERSION ${VERSION})
configure_file(${SW_IN} ${SITE}/sw.js @ONLY)
