# Turns one SQL script into a C++ source that holds it as a string, so that
# the programs creating or opening a suite database carry their schema with
# them. Run as: cmake -DINPUT=x.sql -DOUTPUT=x.cpp -DSYMBOL=Name [-DHEADER=X.h]
# -P EmbedSql.cmake, where HEADER declares the symbol (SuiteSql.h unless given).
if(NOT HEADER)
  set(HEADER SuiteSql.h)
endif()
file(READ "${INPUT}" script_text)
set(delimiter "orvek_sql")
string(FIND "${script_text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw-string delimiter )${delimiter}\"")
endif()
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT}; edit the script, not this file.\n"
  "#include \"${HEADER}\"\n\n"
  "const char* const suite::sql::${SYMBOL} = R\"${delimiter}(${script_text})${delimiter}\";\n")
# Only a changed script touches the source, so nothing rebuilds needlessly.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
