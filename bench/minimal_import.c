// The import's floor: the program's import written as plainly as the SQLite C API allows, for
// the benchmark to show beside the program's. Like the program it creates the database and its
// table first (the program's start-up does that; not timed), then times the import itself:
// open the file, one transaction, one prepared INSERT bound row after row (the line number as
// id, digits into the integer columns as integers), the country index, COMMIT.
//
//   minimal_import CSV DATABASE
//
// Prints "import_ms=T rows=N" on success; a message on standard error and status 1 otherwise.

#define _POSIX_C_SOURCE 200809L // getline, clock_gettime

#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { FIELDS = 6 }; // first and last address, their numbers, country code, country name

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int failed(sqlite3* db, const char* what) {
    fprintf(stderr, "minimal_import: %s: %s\n", what, db ? sqlite3_errmsg(db) : "out of memory");
    return 1;
}

// Splits a line in place into at most max fields. A field in double quotes loses them (and may
// hold commas); a doubled quote inside stands for one. Fields the line lacks are empty.
static void split(char* line, size_t length, const char** field, int* size, int max) {
    char* p = line;
    char* const end = line + length;
    int n = 0;
    for (; n < max; ++n) {
        char* const start = p;
        char* out = p;
        if (p < end && *p == '"') {
            ++p;
            for (;;) {
                while (p < end && *p != '"')
                    *out++ = *p++;
                if (p + 1 < end && p[1] == '"') {
                    *out++ = '"';
                    p += 2;
                    continue;
                }
                if (p < end)
                    ++p; // the closing quote
                break;
            }
        }
        while (p < end && *p != ',')
            *out++ = *p++;
        field[n] = start;
        size[n] = (int)(out - start);
        if (p == end) {
            ++n;
            break;
        }
        ++p; // the comma
    }
    for (; n < max; ++n) {
        field[n] = "";
        size[n] = 0;
    }
}

// 1 to 18 digits: a number that fits, written as the engine writes it back.
static int digits(const char* text, int size, sqlite3_int64* value) {
    if (size < 1 || size > 18 || (text[0] == '0' && size > 1))
        return 0;
    sqlite3_int64 v = 0;
    for (int i = 0; i < size; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
        v = v * 10 + (text[i] - '0');
    }
    *value = v;
    return 1;
}

static int bindValue(sqlite3_stmt* insert, int column, const char* text, int size, int integer) {
    sqlite3_int64 number;
    if (integer && digits(text, size, &number))
        return sqlite3_bind_int64(insert, column, number);
    return sqlite3_bind_text(insert, column, text, size, SQLITE_STATIC);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: minimal_import CSV DATABASE\n");
        return 2;
    }
    // The program's settings: no allocation statistics, a connection without the per-call
    // mutex, the same busy timeout.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    sqlite3_initialize();
    sqlite3* db = NULL;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, NULL) !=
        SQLITE_OK)
        return failed(db, argv[2]);
    sqlite3_busy_timeout(db, 5000);
    if (sqlite3_exec(db,
                     "CREATE TABLE ips(bi VarChar, bn Integer, c VarChar, cc VarChar, ei VarChar, en Integer, "
                     "id Integer, PRIMARY KEY(id))",
                     NULL, NULL, NULL) != SQLITE_OK)
        return failed(db, "CREATE TABLE");

    const double start = nowMs();
    FILE* csv = fopen(argv[1], "r");
    if (!csv) {
        perror(argv[1]);
        return 1;
    }
    if (sqlite3_exec(db, "BEGIN", NULL, NULL, NULL) != SQLITE_OK)
        return failed(db, "BEGIN");
    sqlite3_stmt* insert = NULL;
    if (sqlite3_prepare_v2(db, "INSERT INTO ips (id,bi,ei,bn,en,cc,c) VALUES (?,?,?,?,?,?,?)", -1, &insert, NULL) !=
        SQLITE_OK)
        return failed(db, "INSERT");
    char* line = NULL;
    size_t capacity = 0;
    ssize_t length;
    sqlite3_int64 rows = 0;
    while ((length = getline(&line, &capacity, csv)) >= 0) {
        while (length > 0 && (line[length - 1] == '\n' || line[length - 1] == '\r'))
            --length;
        const char* field[FIELDS];
        int size[FIELDS];
        split(line, (size_t)length, field, size, FIELDS);
        // bi, ei, bn, en, cc, c: the file's order; bn and en are the integer columns.
        int rc = sqlite3_bind_int64(insert, 1, ++rows);
        for (int f = 0; f < FIELDS && rc == SQLITE_OK; ++f)
            rc = bindValue(insert, f + 2, field[f], size[f], f == 2 || f == 3);
        if (rc != SQLITE_OK || sqlite3_step(insert) != SQLITE_DONE)
            return failed(db, "insert");
        sqlite3_reset(insert);
    }
    free(line);
    if (ferror(csv)) {
        perror(argv[1]);
        return 1;
    }
    fclose(csv);
    sqlite3_finalize(insert);
    if (sqlite3_exec(db, "CREATE INDEX if not exists country ON ips ('c')", NULL, NULL, NULL) != SQLITE_OK)
        return failed(db, "CREATE INDEX");
    if (sqlite3_exec(db, "COMMIT", NULL, NULL, NULL) != SQLITE_OK)
        return failed(db, "COMMIT");
    const double ms = nowMs() - start;

    sqlite3_close(db);
    printf("import_ms=%.3f rows=%lld\n", ms, (long long)rows);
    return 0;
}
