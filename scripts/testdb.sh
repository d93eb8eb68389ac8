# Private MariaDB server for the tests, on 127.0.0.1 with a free port and a fresh data directory.
# Source this file, then:  testdb_start <dir>   ...   testdb_stop
# testdb_start exports AXW_TEST_MYSQL_HOST, _PORT, _USER, _PASSWORD (a user with every right on every database)
# and AXW_TEST_MYSQL_ADMIN_USER, _ADMIN_PASSWORD (an administrator, for killing connections and the like).

_testdb_sql() {
    mariadb --no-defaults --protocol=socket --socket="$TESTDB_SOCKET" -uroot "$@"
}

_testdb_port_free() {
    # Nothing answers on the port: take it as free (the server start below checks again).
    ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

testdb_start() {
    local dir=${1:?testdb_start needs a directory}
    local mariadbd_bin install_bin
    mariadbd_bin=$(command -v mariadbd || echo /usr/sbin/mariadbd)
    install_bin=$(command -v mariadb-install-db || echo /usr/bin/mariadb-install-db)
    if [ ! -x "$mariadbd_bin" ] || [ ! -x "$install_bin" ]; then
        echo "testdb: mariadbd or mariadb-install-db not found (install mariadb-server)" >&2
        return 1
    fi

    # A server this shell started before is stopped first, not left running.
    testdb_stop
    mkdir -p "$dir"
    TESTDB_DIR=$(cd "$dir" && pwd)
    rm -rf "$TESTDB_DIR/data" "$TESTDB_DIR/tmp"
    mkdir -p "$TESTDB_DIR/data" "$TESTDB_DIR/tmp"
    # A unix socket path must stay short.
    TESTDB_RUNDIR=$(mktemp -d /tmp/axwdb.XXXXXX)
    TESTDB_SOCKET=$TESTDB_RUNDIR/mysqld.sock
    local user
    user=$(id -un)

    if ! "$install_bin" --no-defaults --user="$user" --datadir="$TESTDB_DIR/data" --tmpdir="$TESTDB_DIR/tmp" \
        --auth-root-authentication-method=normal \
        --skip-test-db --skip-name-resolve >"$TESTDB_DIR/install.log" 2>&1; then
        echo "testdb: mariadb-install-db failed, see $TESTDB_DIR/install.log" >&2
        tail -n 20 "$TESTDB_DIR/install.log" >&2
        testdb_stop
        return 1
    fi

    local password admin_password
    password=t$(od -An -tx1 -N12 /dev/urandom | tr -d ' \n')
    admin_password=a$(od -An -tx1 -N12 /dev/urandom | tr -d ' \n')

    local attempt port started=0
    for attempt in 1 2 3 4 5 6 7 8; do
        port=$((20000 + (RANDOM * 32768 + RANDOM) % 30000))
        _testdb_port_free "$port" || continue
        : >"$TESTDB_DIR/server.log"
        "$mariadbd_bin" --no-defaults --user="$user" --datadir="$TESTDB_DIR/data" --tmpdir="$TESTDB_DIR/tmp" \
            --socket="$TESTDB_SOCKET" --pid-file="$TESTDB_RUNDIR/mysqld.pid" --bind-address=127.0.0.1 --port="$port" \
            --skip-name-resolve --skip-log-bin --log-error="$TESTDB_DIR/server.log" --max-connections=500 \
            --innodb-buffer-pool-size=64M --innodb-log-file-size=16M --innodb-flush-log-at-trx-commit=0 \
            --innodb-doublewrite=0 --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
            </dev/null >/dev/null 2>&1 &
        TESTDB_PID=$!
        local i
        for i in $(seq 1 300); do
            if ! kill -0 "$TESTDB_PID" 2>/dev/null; then
                break
            fi
            if mariadb-admin --no-defaults --protocol=socket --socket="$TESTDB_SOCKET" -uroot ping >/dev/null 2>&1; then
                started=1
                break
            fi
            sleep 0.1
        done
        [ "$started" = 1 ] && break
        kill "$TESTDB_PID" 2>/dev/null || true
        wait "$TESTDB_PID" 2>/dev/null || true
        # A port taken meanwhile: try another; any other failure ends here.
        grep -qi "bind" "$TESTDB_DIR/server.log" || break
    done
    if [ "$started" != 1 ]; then
        echo "testdb: the MariaDB server did not start, see $TESTDB_DIR/server.log" >&2
        tail -n 20 "$TESTDB_DIR/server.log" >&2 || true
        TESTDB_PID=
        testdb_stop
        return 1
    fi

    # Checked in a condition, so that a failure stops the server also under set -e.
    if ! _testdb_sql <<EOF
CREATE USER 'axwtest'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'axwtest'@'127.0.0.1';
CREATE USER 'axwadmin'@'127.0.0.1' IDENTIFIED BY '$admin_password';
GRANT ALL PRIVILEGES ON *.* TO 'axwadmin'@'127.0.0.1' WITH GRANT OPTION;
FLUSH PRIVILEGES;
EOF
    then
        echo "testdb: creating the test users failed" >&2
        testdb_stop
        return 1
    fi

    export AXW_TEST_MYSQL_HOST=127.0.0.1
    export AXW_TEST_MYSQL_PORT=$port
    export AXW_TEST_MYSQL_USER=axwtest
    export AXW_TEST_MYSQL_PASSWORD=$password
    export AXW_TEST_MYSQL_ADMIN_USER=axwadmin
    export AXW_TEST_MYSQL_ADMIN_PASSWORD=$admin_password
    echo "testdb: MariaDB on 127.0.0.1:$port (data in $TESTDB_DIR/data)"
}

testdb_stop() {
    if [ -n "${TESTDB_PID:-}" ] && kill -0 "$TESTDB_PID" 2>/dev/null; then
        mariadb-admin --no-defaults --protocol=socket --socket="$TESTDB_SOCKET" -uroot shutdown >/dev/null 2>&1 ||
            kill "$TESTDB_PID" 2>/dev/null || true
        local i
        for i in $(seq 1 300); do
            kill -0 "$TESTDB_PID" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$TESTDB_PID" 2>/dev/null; then
            kill -9 "$TESTDB_PID" 2>/dev/null || true
        fi
        wait "$TESTDB_PID" 2>/dev/null || true
    fi
    TESTDB_PID=
    if [ -n "${TESTDB_RUNDIR:-}" ]; then
        rm -rf "$TESTDB_RUNDIR"
        TESTDB_RUNDIR=
    fi
    if [ -n "${TESTDB_DIR:-}" ]; then
        rm -rf "$TESTDB_DIR/data" "$TESTDB_DIR/tmp"
    fi
    unset AXW_TEST_MYSQL_HOST AXW_TEST_MYSQL_PORT AXW_TEST_MYSQL_USER AXW_TEST_MYSQL_PASSWORD \
        AXW_TEST_MYSQL_ADMIN_USER AXW_TEST_MYSQL_ADMIN_PASSWORD
}
