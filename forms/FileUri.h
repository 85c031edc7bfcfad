#pragma once

#include <optional>
#include <string>
#include <string_view>

// Local files named by URIs, as desktops hand them over. A name is bytes: the escapes of a URI
// decode to the name's own bytes, whether they are UTF-8 or not.

// The path of a file: URI on this machine ("file:///a", "file://localhost/a", "file:/a"); nullopt
// for any other scheme, a remote host, a relative path, a bad escape or an escaped zero byte.
std::optional<std::string> LocalFileOfUri(std::string_view uri);

// The file: URI of an absolute path, every byte outside the unreserved characters and '/'
// escaped.
std::string FileUriOf(std::string_view path);

// The first local file of a text/uri-list (one URI a line, '#' lines comments); nullopt when it
// names none.
std::optional<std::string> FirstLocalFile(std::string_view uriList);
