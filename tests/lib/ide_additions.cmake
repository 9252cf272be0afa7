# Tests of the foundation library's IDE additions: paths and folders, editor text.
brambly_test(PathsTest SOURCES PathsTest.cpp LIBS lib)
brambly_test(EditorTextTest SOURCES EditorTextTest.cpp LIBS lib)
