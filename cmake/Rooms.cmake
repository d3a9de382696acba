# The rooms of the house and their doors: which folder's files may include
# which, from the bottom up. A file belongs to the longest room its path
# starts with; a room always reaches its own files. build.IncludesStayInTheirRooms
# (tests/build) reads every project include against this table.
set(TAVIK_ROOMS
    # The sock's zones and their tags' DSFIDs.
    "sock:"
    # The reader library's C face, and what stands apart from every back-end.
    "reader/include:"
    "reader/protocol: reader/include"
    # Windows' own: where a program's neighbours are, its messages, UTF-16.
    "reader/windows:"
    "reader/vendor: reader/windows"
    "reader/calls: reader/include reader/vendor"
    # What both back-ends share: the timing of the calls, the environment and
    # the vendor's chain it names.
    "reader/common: reader/include reader/protocol reader/vendor"
    "reader/wire: reader/include"
    # The ports an open tries, their numbering and what it found on each.
    "reader/ports: reader/include reader/common reader/windows"
    # The two back-ends, which know nothing of each other, and the library
    # made of them.
    "reader/lib: reader/include reader/protocol reader/calls reader/common reader/ports reader/windows"
    "reader/bridge: reader/include reader/vendor reader/windows reader/calls reader/common reader/wire"
    "reader/api: reader/include reader/vendor reader/calls reader/lib reader/bridge"
    "reader/host: reader/include reader/vendor reader/windows reader/wire"
    "reader/emulator: sock reader/protocol"
    # The tester logic: the zones and the five calls, no toolkit.
    "tester: sock reader/include reader/calls"
    # The window around it.
    "app: sock tester reader/calls"
    # The programs beside the station.
    "tools/artwork: sock"
    "tools/vendor-dll: reader/vendor"
    "tools/reader-check: sock reader/include reader/protocol reader/vendor reader/calls reader/common reader/ports reader/wire reader/windows tester"
    # Tests reach what they test.
    "tests: sock reader tester app tools"
)
