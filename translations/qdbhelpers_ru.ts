<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>DbConnection</name>
    <message>
        <source>Obtaining databases list</source>
        <translation>Получение списка баз данных</translation>
    </message>
    <message>
        <source>Database %1 creation</source>
        <translation>Создание базы данных %1</translation>
    </message>
    <message>
        <source>Obtaining database schemas list</source>
        <translation>Получение списка схем базы данных</translation>
    </message>
    <message>
        <source>Database schema %1 creation</source>
        <translation>Создание схемы базы данных %1</translation>
    </message>
</context>
<context>
    <name>DbElementSerializer</name>
    <message>
        <source>Save elements to database %1</source>
        <translation>Сохранение элементов в базу данных %1</translation>
    </message>
    <message>
        <source>Element deletion from table %1</source>
        <translation>Удаление элемента из таблицы %1</translation>
    </message>
</context>
<context>
    <name>DbQuery</name>
    <message>
        <source>Cannot prepare operation &apos;%1&apos;! Database error: %2. Query: %3</source>
        <translation>Не удалось подготовить операцию &apos;%1&apos;! Ошибка базы данных: %2. Запрос: %3</translation>
    </message>
    <message>
        <source>Cannot execute operation &apos;%1&apos;! Database error: %2</source>
        <translation>Не удалось выполнить операцию &apos;%1&apos;! Ошибка базы данных: %2</translation>
    </message>
    <message>
        <source>Cannot finish operation &apos;%1&apos;! Database error: %2</source>
        <translation>Не удалось завершить операцию &apos;%1&apos;! Ошибка базы данных: %2</translation>
    </message>
    <message>
        <source>the connection to the database server is lost</source>
        <translation>соединение с сервером базы данных потеряно</translation>
    </message>
    <message>
        <source>the database driver gave no reason</source>
        <translation>драйвер базы данных не сообщил причину</translation>
    </message>
    <message>
        <source>Cannot prepare operation &apos;%1&apos;! The connection to the database server is lost: %2</source>
        <translation>Невозможно подготовить операцию &apos;%1&apos;! Соединение с сервером базы данных потеряно: %2</translation>
    </message>
</context>
<context>
    <name>DbStdErrors</name>
    <message>
        <source>Not supported database type: %1</source>
        <translation>Неподдерживаемый тип базы данных: %1</translation>
    </message>
    <message>
        <source>Database %1 not exists</source>
        <translation>База данных %1 не существует</translation>
    </message>
    <message>
        <source>Database schema %1 not exists</source>
        <translation>Схема базы данных %1 не существует</translation>
    </message>
    <message>
        <source>Cannot open database connection: %1</source>
        <translation>Не удалось открыть соединение с базой данных: %1</translation>
    </message>
    <message>
        <source>Database structure version is not supported! Update your software!</source>
        <translation>Версия структуры базы данных не поддерживается! Обновите программное обеспечение!</translation>
    </message>
    <message>
        <source>Record no longer exists in table %1</source>
        <translation>Запись больше не существует в таблице %1</translation>
    </message>
</context>
<context>
    <name>DbStdIdElementSerializer</name>
    <message>
        <source>Getting last element id from table %1</source>
        <translation>Получение идентификатора последнего элемента из таблицы %1</translation>
    </message>
    <message>
        <source>Cannot get last record inserted id</source>
        <translation>Не удалось получить идентификатор последней добавленной записи</translation>
    </message>
</context>
<context>
    <name>DbTypeAdapter</name>
    <message>
        <source>Obtaining database table list</source>
        <translation>Получение списка таблиц базы данных</translation>
    </message>
    <message>
        <source>Obtaining column list of table %1</source>
        <translation>Получение списка столбцов таблицы %1</translation>
    </message>
    <message>
        <source>Table creation %1</source>
        <translation>Создание таблицы %1</translation>
    </message>
    <message>
        <source>Table deletion %1</source>
        <translation>Удаление таблицы %1</translation>
    </message>
    <message>
        <source>Obtaining column %2 of table %1 constrains</source>
        <translation>Получение ограничений столбца %2 таблицы %1</translation>
    </message>
    <message>
        <source>Removal constrain %2 from table %1</source>
        <translation>Удаление ограничения %2 из таблицы %1</translation>
    </message>
    <message>
        <source>Create foreign key %1</source>
        <translation>Создание внешнего ключа %1</translation>
    </message>
    <message>
        <source>Drop foreign key %1</source>
        <translation>Удаление внешнего ключа %1</translation>
    </message>
    <message>
        <source>Create index %1 on table %2</source>
        <translation>Создание индекса %1 для таблицы %2</translation>
    </message>
</context>
<context>
    <name>DbTypeAdapterMSSQL</name>
    <message>
        <source>Microsoft SQL Server</source>
        <translation>Microsoft SQL Server</translation>
    </message>
    <message>
        <source>Lock %1 acquire</source>
        <translation>Захват блокировки %1</translation>
    </message>
    <message>
        <source>Lock %1 acquire timeout</source>
        <translation>Истекло время ожидания блокировки %1</translation>
    </message>
    <message>
        <source>Lock %1 release</source>
        <translation>Освобождение блокировки %1</translation>
    </message>
    <message>
        <source>Addition column to table %1</source>
        <translation>Добавление столбца в таблицу %1</translation>
    </message>
    <message>
        <source>Columns removal from table %1</source>
        <translation>Удаление столбцов из таблицы %1</translation>
    </message>
    <message>
        <source>Change column %2 type of table %1</source>
        <translation>Изменение типа столбца %2 таблицы %1</translation>
    </message>
    <message>
        <source>Column %1 rename from table %2</source>
        <translation>Переименование столбца %1 таблицы %2</translation>
    </message>
    <message>
        <source>Table %1 rename to %2</source>
        <translation>Переименование таблицы %1 в %2</translation>
    </message>
</context>
<context>
    <name>DbTypeAdapterMySQL</name>
    <message>
        <source>MariaDB/MySQL</source>
        <translation>MariaDB/MySQL</translation>
    </message>
    <message>
        <source>Lock %1 acquire</source>
        <translation>Захват блокировки %1</translation>
    </message>
    <message>
        <source>Lock %1 acquire timeout</source>
        <translation>Истекло время ожидания блокировки %1</translation>
    </message>
    <message>
        <source>Lock %1 release</source>
        <translation>Освобождение блокировки %1</translation>
    </message>
    <message>
        <source>Addition columns to table %1</source>
        <translation>Добавление столбцов в таблицу %1</translation>
    </message>
    <message>
        <source>Removal columns from table %1</source>
        <translation>Удаление столбцов из таблицы %1</translation>
    </message>
    <message>
        <source>Disable foreing key for auto id column %1</source>
        <translation>Отключение внешнего ключа для автоинкрементного столбца %1</translation>
    </message>
    <message>
        <source>Change column %2 type of table %1</source>
        <translation>Изменение типа столбца %2 таблицы %1</translation>
    </message>
    <message>
        <source>Enable foreing key for auto id column %1</source>
        <translation>Включение внешнего ключа для автоинкрементного столбца %1</translation>
    </message>
    <message>
        <source>Column %1 is not described in table %2</source>
        <translation>Столбец %1 не описан в таблице %2</translation>
    </message>
    <message>
        <source>Column %1 rename</source>
        <translation>Переименование столбца %1</translation>
    </message>
    <message>
        <source>Rename table from %1 to %2</source>
        <translation>Переименование таблицы %1 в %2</translation>
    </message>
    <message>
        <source>Obtaining character sets of tables</source>
        <translation>Получение кодировок таблиц</translation>
    </message>
</context>
<context>
    <name>DbTypeAdapterPostgreSQL</name>
    <message>
        <source>PostgreSQL</source>
        <translation>PostgreSQL</translation>
    </message>
    <message>
        <source>Lock %1 acquire</source>
        <translation>Захват блокировки %1</translation>
    </message>
    <message>
        <source>Lock %1 release</source>
        <translation>Освобождение блокировки %1</translation>
    </message>
    <message>
        <source>Addition column to table %1</source>
        <translation>Добавление столбца в таблицу %1</translation>
    </message>
    <message>
        <source>Removal column %2 from table %1</source>
        <translation>Удаление столбца %2 из таблицы %1</translation>
    </message>
    <message>
        <source>Change column %2 type of table %1</source>
        <translation>Изменение типа столбца %2 таблицы %1</translation>
    </message>
    <message>
        <source>Column %1 rename</source>
        <translation>Переименование столбца %1</translation>
    </message>
    <message>
        <source>Rename table from %1 to %2</source>
        <translation>Переименование таблицы %1 в %2</translation>
    </message>
</context>
</TS>
