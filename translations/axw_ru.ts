<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>AXWConfiguratorDevsync</name>
    <message>
        <source>Getting device list</source>
        <translation>Получение списка устройств</translation>
    </message>
</context>
<context>
    <name>AXWConfiguratorMode</name>
    <message>
        <source>Cannot parse script configuration</source>
        <translation>Не удалось разобрать конфигурацию сценария</translation>
    </message>
    <message>
        <source>There is unsaved changes in script configuration!</source>
        <translation>В конфигурации сценария есть несохранённые изменения!</translation>
    </message>
    <message>
        <source>They would be lost if you proceed!</source>
        <translation>Если продолжить, они будут потеряны!</translation>
    </message>
    <message>
        <source>Do you want save them?</source>
        <translation>Сохранить их?</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Несохранённые изменения</translation>
    </message>
    <message>
        <source>&amp;Execute new experiment</source>
        <translation>&amp;Выполнить новый эксперимент</translation>
    </message>
    <message>
        <source>Configure script &apos;%1&apos;</source>
        <translation>Настройка сценария &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>AXWConfiguratorProcessDataPage</name>
    <message>
        <source>Frames</source>
        <translation>Кадры</translation>
    </message>
    <message>
        <source>Process Modules</source>
        <translation>Модули обработки</translation>
    </message>
</context>
<context>
    <name>AXWConfiguratorWidget</name>
    <message>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <source>Cannot save script configuration changes to database</source>
        <translation>Не удалось сохранить изменения конфигурации сценария в базе данных</translation>
    </message>
    <message>
        <source>Save changes</source>
        <translation>Сохранить изменения</translation>
    </message>
    <message>
        <source>Export configuration to file...</source>
        <translation>Экспорт конфигурации в файл...</translation>
    </message>
    <message>
        <source>Save script configuration to file</source>
        <translation>Сохранить конфигурацию сценария в файл</translation>
    </message>
    <message>
        <source>Import configuration from file...</source>
        <translation>Импорт конфигурации из файла...</translation>
    </message>
    <message>
        <source>Load script configuration from file</source>
        <translation>Загрузить конфигурацию сценария из файла</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Устройства</translation>
    </message>
    <message>
        <source>Data Processing</source>
        <translation>Обработка данных</translation>
    </message>
    <message>
        <source>Visualization</source>
        <translation>Визуализация</translation>
    </message>
    <message>
        <source>Storage</source>
        <translation>Хранилище</translation>
    </message>
    <message>
        <source>Remote Control</source>
        <translation>Дистанционное управление</translation>
    </message>
</context>
<context>
    <name>AXWDatabase</name>
    <message>
        <source>Update database info</source>
        <translation>Обновление сведений о базе данных</translation>
    </message>
    <message>
        <source>Obtaining experiment scripts from database</source>
        <translation>Получение сценариев экспериментов из базы данных</translation>
    </message>
    <message>
        <source>Obtaining experiments of script %1 from database</source>
        <translation>Получение экспериментов сценария %1 из базы данных</translation>
    </message>
    <message>
        <source>Check experiment data directory in database</source>
        <translation>Проверка каталога данных эксперимента в базе данных</translation>
    </message>
    <message>
        <source>Experiment data directory %1 holds no recorded data and was not removed</source>
        <translation>Каталог данных эксперимента %1 не содержит записанных данных и не был удалён</translation>
    </message>
</context>
<context>
    <name>AXWDbControl</name>
    <message>
        <source>Open database connection</source>
        <translation>Открытие соединения с базой данных</translation>
    </message>
    <message>
        <source>Load scripts from database</source>
        <translation>Загрузка сценариев из базы данных</translation>
    </message>
    <message>
        <source>New scripts addtition to database</source>
        <translation>Добавление новых сценариев в базу данных</translation>
    </message>
    <message>
        <source>Save script in database</source>
        <translation>Сохранение сценария в базе данных</translation>
    </message>
    <message>
        <source>Remove script from database</source>
        <translation>Удаление сценария из базы данных</translation>
    </message>
    <message>
        <source>Load script experiments from database</source>
        <translation>Загрузка экспериментов сценария из базы данных</translation>
    </message>
    <message>
        <source>New experiment addtition to database</source>
        <translation>Добавление нового эксперимента в базу данных</translation>
    </message>
    <message>
        <source>Save experiment to database</source>
        <translation>Сохранение эксперимента в базе данных</translation>
    </message>
    <message>
        <source>Remove experiment</source>
        <translation>Удаление эксперимента</translation>
    </message>
    <message>
        <source>Check experiment data directory</source>
        <translation>Проверка каталога данных эксперимента</translation>
    </message>
    <message>
        <source>Move experiment data</source>
        <translation>Перемещение данных эксперимента</translation>
    </message>
    <message>
        <source>Name &apos;%1&apos;</source>
        <translation>Имя &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Description of script &apos;%1&apos;</source>
        <translation>Описание сценария &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Configuration of script &apos;%1&apos;</source>
        <translation>Конфигурация сценария &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Description of experiment &apos;%1&apos;</source>
        <translation>Описание эксперимента &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Data directory of experiment &apos;%1&apos;</source>
        <translation>Каталог данных эксперимента &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>AXWDbErrors</name>
    <message>
        <source>Database connection parameters file is not detected</source>
        <translation>Файл параметров подключения к базе данных не найден</translation>
    </message>
    <message>
        <source>Database connection paramters file has invalid format</source>
        <translation>Файл параметров подключения к базе данных имеет неверный формат</translation>
    </message>
    <message>
        <source>Cannot create directory for database connection parameters file (%1)</source>
        <translation>Не удалось создать каталог для файла параметров подключения к базе данных (%1)</translation>
    </message>
    <message>
        <source>Cannot create database connection parameters file (%1)</source>
        <translation>Не удалось создать файл параметров подключения к базе данных (%1)</translation>
    </message>
</context>
<context>
    <name>AXWDbTask</name>
    <message>
        <source>Close database connection</source>
        <translation>Закрытие соединения с базой данных</translation>
    </message>
    <message>
        <source>Experiment data could not be moved back and is now in %1</source>
        <translation>Данные эксперимента не удалось вернуть на прежнее место, теперь они находятся в %1</translation>
    </message>
</context>
<context>
    <name>AXWDirectory</name>
    <message>
        <source>Cannot remove directory: %1</source>
        <translation>Не удалось удалить каталог: %1</translation>
    </message>
</context>
<context>
    <name>AXWExperimentConfigFileSaver</name>
    <message>
        <source>Script configuration files</source>
        <translation>Файлы конфигурации сценариев</translation>
    </message>
    <message>
        <source>Choice of file for script export</source>
        <translation>Выбор файла для экспорта сценария</translation>
    </message>
    <message>
        <source>Choice of file for script import</source>
        <translation>Выбор файла для импорта сценария</translation>
    </message>
    <message>
        <source>Cannot export script configuration</source>
        <translation>Не удалось экспортировать конфигурацию сценария</translation>
    </message>
    <message>
        <source>Cannot import script configuration</source>
        <translation>Не удалось импортировать конфигурацию сценария</translation>
    </message>
    <message>
        <source>Cannot parse script file</source>
        <translation>Не удалось разобрать файл сценария</translation>
    </message>
</context>
<context>
    <name>AXWExperimentExecution</name>
    <message>
        <source>Experiment stopping...</source>
        <translation>Остановка эксперимента...</translation>
    </message>
    <message>
        <source>Cannot execute experiment: the script was not saved</source>
        <translation>Не удалось выполнить эксперимент: сценарий не был сохранён</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Experiment is executing. Your must stop experiment before exit or change programm mode!</source>
        <translation>Эксперимент выполняется. Необходимо остановить эксперимент перед выходом или сменой режима программы!</translation>
    </message>
    <message>
        <source>&amp;Experiment configuration...</source>
        <translation>&amp;Конфигурация эксперимента...</translation>
    </message>
    <message>
        <source>&amp;View experiment data</source>
        <translation>&amp;Просмотр данных эксперимента</translation>
    </message>
    <message>
        <source>Reload config and detect devices</source>
        <translation>Перезагрузить конфигурацию и обнаружить устройства</translation>
    </message>
    <message>
        <source>Experiment errors view...</source>
        <translation>Просмотр ошибок эксперимента...</translation>
    </message>
    <message>
        <source>&amp;Start Experiment</source>
        <translation>&amp;Запустить эксперимент</translation>
    </message>
    <message>
        <source>St&amp;op Experiment</source>
        <translation>&amp;Остановить эксперимент</translation>
    </message>
    <message>
        <source>Cannot parse script configuration</source>
        <translation>Не удалось разобрать конфигурацию сценария</translation>
    </message>
    <message>
        <source>Cannot resume experiment</source>
        <translation>Не удалось продолжить эксперимент</translation>
    </message>
    <message>
        <source>Cannot save session info to disk</source>
        <translation>Не удалось сохранить информацию о сеансе на диск</translation>
    </message>
    <message>
        <source>Cannot load script configuration from database</source>
        <translation>Не удалось загрузить конфигурацию сценария из базы данных</translation>
    </message>
    <message>
        <source>Cannot save experiment in database</source>
        <translation>Не удалось сохранить эксперимент в базе данных</translation>
    </message>
    <message>
        <source>Experiment %1</source>
        <translation>Эксперимент %1</translation>
    </message>
    <message>
        <source>Cannot check experiment data directory in database</source>
        <translation>Не удалось проверить каталог данных эксперимента в базе данных</translation>
    </message>
    <message>
        <source>Experiment execution for script &apos;%1&apos;</source>
        <translation>Выполнение эксперимента по сценарию &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Experiment &apos;%1&apos;%2 (script &apos;%3&apos;) execution</source>
        <translation>Выполнение эксперимента &apos;%1&apos;%2 (сценарий &apos;%3&apos;)</translation>
    </message>
    <message>
        <source>Experiment</source>
        <translation>Эксперимент</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Предпросмотр</translation>
    </message>
</context>
<context>
    <name>AXWExperimentLauncher</name>
    <message>
        <source>Devices configuration</source>
        <translation>Конфигурирование устройств</translation>
    </message>
</context>
<context>
    <name>AXWGeneralConfigPanel</name>
    <message>
        <source>Information</source>
        <translation>Сведения</translation>
    </message>
    <message>
        <source>Dictionaries</source>
        <translation>Справочники</translation>
    </message>
    <message>
        <source>Execution Control</source>
        <translation>Управление выполнением</translation>
    </message>
</context>
<context>
    <name>AXWScriptInfoConfigPage</name>
    <message>
        <source>Change experiment script name from &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Изменение имени сценария эксперимента с &apos;%1&apos; на &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change expriment script description</source>
        <translation>Изменение описания сценария эксперимента</translation>
    </message>
    <message>
        <source>Identificator</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>Script Name</source>
        <translation>Имя сценария</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>AXWScriptsUiCtl</name>
    <message>
        <source>Database has script &apos;%1&apos; with same identificator!</source>
        <translation>В базе данных уже есть сценарий &apos;%1&apos; с таким же идентификатором!</translation>
    </message>
    <message>
        <source>Do your want to update configuration of this script from file?</source>
        <translation>Обновить конфигурацию этого сценария из файла?</translation>
    </message>
    <message>
        <source>Press &apos;Yes&apos; to update existing script configuration.</source>
        <translation>Нажмите &apos;Да&apos;, чтобы обновить конфигурацию существующего сценария.</translation>
    </message>
    <message>
        <source>Press &apos;No&apos; to create new script with imported configuration.</source>
        <translation>Нажмите &apos;Нет&apos;, чтобы создать новый сценарий с импортированной конфигурацией.</translation>
    </message>
    <message>
        <source>Press &apos;Cancel&apos; to abort import.</source>
        <translation>Нажмите &apos;Отмена&apos;, чтобы прервать импорт.</translation>
    </message>
    <message>
        <source>Script import</source>
        <translation>Импорт сценария</translation>
    </message>
    <message>
        <source>Script with name &apos;%1&apos; already exist!</source>
        <translation>Сценарий с именем &apos;%1&apos; уже существует!</translation>
    </message>
    <message>
        <source>Please enter new name for imported script!</source>
        <translation>Введите новое имя для импортируемого сценария!</translation>
    </message>
</context>
<context>
    <name>AXWStdErrors</name>
    <message>
        <source>Script name cannot be empty!</source>
        <translation>Имя сценария не может быть пустым!</translation>
    </message>
    <message>
        <source>Script with name &apos;%1&apos; already exist!</source>
        <translation>Сценарий с именем &apos;%1&apos; уже существует!</translation>
    </message>
    <message>
        <source>Script %1 already has experiment with name &apos;%2&apos;!</source>
        <translation>У сценария %1 уже есть эксперимент с именем &apos;%2&apos;!</translation>
    </message>
    <message>
        <source>Cannot remove experiment data directory!</source>
        <translation>Не удалось удалить каталог данных эксперимента!</translation>
    </message>
    <message>
        <source>Experiment data directory is already in use!</source>
        <translation>Каталог данных эксперимента уже используется!</translation>
    </message>
    <message>
        <source>Script global identificator (GUID) connot be empty!</source>
        <translation>Глобальный идентификатор сценария (GUID) не может быть пустым!</translation>
    </message>
    <message>
        <source>Script global identificator (GUID) is not valid: %1</source>
        <translation>Недопустимый глобальный идентификатор сценария (GUID): %1</translation>
    </message>
    <message>
        <source>Database is busy with another operation</source>
        <translation>База данных занята другой операцией</translation>
    </message>
    <message>
        <source>Name is too long: %1 characters, the database stores at most %2</source>
        <translation>Имя слишком длинное: %1 символов, база данных хранит не более %2</translation>
    </message>
    <message>
        <source>The database did not answer within %1 s</source>
        <translation>База данных не ответила в течение %1 с</translation>
    </message>
    <message>
        <source>%1 holds characters that this database cannot store (characters such as emoji, outside the Basic Multilingual Plane): its tables do not use the utf8mb4 character set</source>
        <translation>%1 содержит символы, которые эта база данных не может хранить (символы вне основной многоязычной плоскости, например эмодзи): её таблицы не используют кодировку utf8mb4</translation>
    </message>
</context>
<context>
    <name>AXWStorageDataViewer</name>
    <message>
        <source>Cannot load stored data info</source>
        <translation>Не удалось загрузить информацию о сохранённых данных</translation>
    </message>
    <message>
        <source>&amp;Execute new experiment</source>
        <translation>&amp;Выполнить новый эксперимент</translation>
    </message>
    <message>
        <source>Resume experiment</source>
        <translation>Продолжить эксперимент</translation>
    </message>
    <message>
        <source>Export data...</source>
        <translation>Экспорт данных...</translation>
    </message>
    <message>
        <source>Experiment &apos;%1&apos; (script &apos;%2&apos;) data view</source>
        <translation>Просмотр данных эксперимента &apos;%1&apos; (сценарий &apos;%2&apos;)</translation>
    </message>
    <message>
        <source>Cannot save session state</source>
        <translation>Не удалось сохранить состояние сеанса</translation>
    </message>
</context>
<context>
    <name>BoolBoxEditorDelegate</name>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>DbConParamsConfigDialog</name>
    <message>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользователь</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>База данных</translation>
    </message>
    <message>
        <source>Script database connection parameters</source>
        <translation>Параметры подключения к базе данных сценариев</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Подключиться</translation>
    </message>
</context>
<context>
    <name>ExperimentFinishDialog</name>
    <message>
        <source>Save experiment results</source>
        <translation>Сохранение результатов эксперимента</translation>
    </message>
    <message>
        <source>Experiment name</source>
        <translation>Название эксперимента</translation>
    </message>
    <message>
        <source>Base data directory</source>
        <translation>Базовый каталог данных</translation>
    </message>
    <message>
        <source>Experiment subdirectory name</source>
        <translation>Имя подкаталога эксперимента</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Завершён</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>ExperimentInfoWidget</name>
    <message>
        <source>Experiment description</source>
        <translation>Описание эксперимента</translation>
    </message>
</context>
<context>
    <name>ExperimentModeSelectionWidget</name>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
</context>
<context>
    <name>ExperimentStorageDirConfigWidget</name>
    <message>
        <source>Select directory to store experiment data</source>
        <translation>Выберите каталог для хранения данных эксперимента</translation>
    </message>
</context>
<context>
    <name>ExperimentStoreControl</name>
    <message>
        <source>Save experiment results</source>
        <translation>Сохранить результаты эксперимента</translation>
    </message>
    <message>
        <source>Remove experiment results</source>
        <translation>Удалить результаты эксперимента</translation>
    </message>
    <message>
        <source>Invalid storage directory is specified</source>
        <translation>Указан недопустимый каталог хранения</translation>
    </message>
    <message>
        <source>Cannot move experiment data!</source>
        <translation>Не удалось переместить данные эксперимента!</translation>
    </message>
    <message>
        <source>Cannot save session info!</source>
        <translation>Не удалось сохранить информацию о сеансе!</translation>
    </message>
    <message>
        <source>Cannot save experiment results to database!</source>
        <translation>Не удалось сохранить результаты эксперимента в базе данных!</translation>
    </message>
    <message>
        <source>Experiment results storage</source>
        <translation>Сохранение результатов эксперимента</translation>
    </message>
    <message>
        <source>Experiment results were stored in database successfully</source>
        <translation>Результаты эксперимента успешно сохранены в базе данных</translation>
    </message>
    <message>
        <source>Remove experiment resulst</source>
        <translation>Удаление результатов эксперимента</translation>
    </message>
    <message>
        <source>Do you really want to remove last experiment results?</source>
        <translation>Вы действительно хотите удалить результаты последнего эксперимента?</translation>
    </message>
    <message>
        <source>There is unsaved last experiment results!</source>
        <translation>Есть несохранённые результаты последнего эксперимента!</translation>
    </message>
    <message>
        <source>Do you want save them?</source>
        <translation>Сохранить их?</translation>
    </message>
    <message>
        <source>Unsaved experiment result</source>
        <translation>Несохранённый результат эксперимента</translation>
    </message>
</context>
<context>
    <name>ExperimentsControlWidget</name>
    <message>
        <source>Start new experiment</source>
        <translation>Начать новый эксперимент</translation>
    </message>
    <message>
        <source>View experiment data</source>
        <translation>Просмотр данных эксперимента</translation>
    </message>
    <message>
        <source>Resume experiment</source>
        <translation>Продолжить эксперимент</translation>
    </message>
    <message>
        <source>Remove experiment</source>
        <translation>Удалить эксперимент</translation>
    </message>
    <message>
        <source>Complted experiments for script &apos;%1&apos;</source>
        <translation>Завершённые эксперименты сценария &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Complted experiments for selected script</source>
        <translation>Завершённые эксперименты выбранного сценария</translation>
    </message>
    <message>
        <source>Do your really want to remove experiment &apos;%1&apos; results?</source>
        <translation>Вы действительно хотите удалить результаты эксперимента &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>All experiments data will be lost!</source>
        <translation>Все данные эксперимента будут потеряны!</translation>
    </message>
    <message>
        <source>Experiment remove</source>
        <translation>Удаление эксперимента</translation>
    </message>
    <message>
        <source>Remove experiment error</source>
        <translation>Ошибка удаления эксперимента</translation>
    </message>
    <message>
        <source>Import Experiment...</source>
        <translation>Импорт эксперимента...</translation>
    </message>
    <message>
        <source>Choice of experiment to import</source>
        <translation>Выбор эксперимента для импорта</translation>
    </message>
    <message>
        <source>Experiment information</source>
        <translation>Информация об эксперименте</translation>
    </message>
    <message>
        <source>Load experiment configuration error</source>
        <translation>Ошибка загрузки конфигурации эксперимента</translation>
    </message>
    <message>
        <source>No script found in database that correspond to imported experiment!</source>
        <translation>В базе данных не найден сценарий, соответствующий импортируемому эксперименту!</translation>
    </message>
    <message>
        <source>Import new script to database?</source>
        <translation>Импортировать новый сценарий в базу данных?</translation>
    </message>
    <message>
        <source>New script import</source>
        <translation>Импорт нового сценария</translation>
    </message>
    <message>
        <source>Save imported script to database error</source>
        <translation>Ошибка сохранения импортированного сценария в базе данных</translation>
    </message>
    <message>
        <source>Import experiment error</source>
        <translation>Ошибка импорта эксперимента</translation>
    </message>
</context>
<context>
    <name>ExperimentsModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>Время начала</translation>
    </message>
    <message>
        <source>Finish time</source>
        <translation>Время окончания</translation>
    </message>
    <message>
        <source>Completed</source>
        <translation>Завершён</translation>
    </message>
    <message>
        <source>Data directory</source>
        <translation>Каталог данных</translation>
    </message>
</context>
<context>
    <name>LocalDbSetup</name>
    <message>
        <source>removed %1, made by this run</source>
        <translation>удалено %1, созданное этим запуском</translation>
    </message>
    <message>
        <source>cannot remove %1, made by this run</source>
        <translation>не удаётся удалить %1, созданное этим запуском</translation>
    </message>
    <message>
        <source>local database executable directory</source>
        <translation>каталог программ локальной базы данных</translation>
    </message>
    <message>
        <source>directory</source>
        <translation>каталог</translation>
    </message>
    <message>
        <source>local database data directory</source>
        <translation>каталог данных локальной базы данных</translation>
    </message>
    <message>
        <source>local database service name</source>
        <translation>имя службы локальной базы данных</translation>
    </message>
    <message>
        <source>service</source>
        <translation>служба</translation>
    </message>
    <message>
        <source>local database root password</source>
        <translation>пароль root локальной базы данных</translation>
    </message>
    <message>
        <source>password</source>
        <translation>пароль</translation>
    </message>
    <message>
        <source>local database TCP port</source>
        <translation>TCP-порт локальной базы данных</translation>
    </message>
    <message>
        <source>port</source>
        <translation>порт</translation>
    </message>
    <message>
        <source>database name</source>
        <translation>имя базы данных</translation>
    </message>
    <message>
        <source>name</source>
        <translation>имя</translation>
    </message>
    <message>
        <source>output configuration file name</source>
        <translation>имя выходного файла конфигурации</translation>
    </message>
    <message>
        <source>file</source>
        <translation>файл</translation>
    </message>
    <message>
        <source>cannot create the data directory %1</source>
        <translation>не удаётся создать каталог данных %1</translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation>не удаётся запустить %1: %2</translation>
    </message>
    <message>
        <source>%1 crashed</source>
        <translation>%1 завершилась аварийно</translation>
    </message>
    <message>
        <source>%1 ended with exit code %2</source>
        <translation>%1 завершилась с кодом %2</translation>
    </message>
    <message>
        <source>cannot read or write the option file %1</source>
        <translation>не удаётся прочитать или записать файл параметров %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Select operation...</source>
        <translation>Выбор операции...</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Experiment</source>
        <translation>&amp;Эксперимент</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Панель инструментов</translation>
    </message>
    <message>
        <source>Cannot connect to script database</source>
        <translation>Не удалось подключиться к базе данных сценариев</translation>
    </message>
    <message>
        <source>Cannot save database connection parameters</source>
        <translation>Не удалось сохранить параметры подключения к базе данных</translation>
    </message>
    <message>
        <source>Cannot load data from script database</source>
        <translation>Не удалось загрузить данные из базы данных сценариев</translation>
    </message>
    <message>
        <source>Configure script</source>
        <translation>Настроить сценарий</translation>
    </message>
    <message>
        <source>Start new experiment</source>
        <translation>Начать новый эксперимент</translation>
    </message>
    <message>
        <source>View experiment data</source>
        <translation>Просмотр данных эксперимента</translation>
    </message>
    <message>
        <source>Resume experiment</source>
        <translation>Продолжить эксперимент</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not available in this build.</source>
        <translation>&quot;%1&quot; недоступно в этой сборке.</translation>
    </message>
</context>
<context>
    <name>OpSelectionDialog</name>
    <message>
        <source>Operation selection</source>
        <translation>Выбор операции</translation>
    </message>
</context>
<context>
    <name>ScriptInfoWidget</name>
    <message>
        <source>Script description</source>
        <translation>Описание сценария</translation>
    </message>
</context>
<context>
    <name>ScriptRenameDialog</name>
    <message>
        <source>Script rename</source>
        <translation>Переименование сценария</translation>
    </message>
    <message>
        <source>New script name</source>
        <translation>Новое имя сценария</translation>
    </message>
</context>
<context>
    <name>ScriptsControlWidget</name>
    <message>
        <source>Add new script...</source>
        <translation>Добавить новый сценарий...</translation>
    </message>
    <message>
        <source>Remove script</source>
        <translation>Удалить сценарий</translation>
    </message>
    <message>
        <source>Configure script</source>
        <translation>Настроить сценарий</translation>
    </message>
    <message>
        <source>Import script from file...</source>
        <translation>Импорт сценария из файла...</translation>
    </message>
    <message>
        <source>Export script to file...</source>
        <translation>Экспорт сценария в файл...</translation>
    </message>
    <message>
        <source>Clone script...</source>
        <translation>Копировать сценарий...</translation>
    </message>
    <message>
        <source>Experiment Scripts</source>
        <translation>Сценарии экспериментов</translation>
    </message>
    <message>
        <source>Cannot load script experiments</source>
        <translation>Не удалось загрузить эксперименты сценария</translation>
    </message>
    <message>
        <source>New script</source>
        <translation>Новый сценарий</translation>
    </message>
    <message>
        <source>Do your really want to remove script &apos;%1&apos;?</source>
        <translation>Вы действительно хотите удалить сценарий &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>All script experiments data will be lost!</source>
        <translation>Все данные экспериментов сценария будут потеряны!</translation>
    </message>
    <message>
        <source>Total %1 experiments will be removed:</source>
        <translation>Будут удалены эксперименты (всего %1):</translation>
    </message>
    <message>
        <source>Script remove</source>
        <translation>Удаление сценария</translation>
    </message>
    <message>
        <source>Cannot remove script from database</source>
        <translation>Не удалось удалить сценарий из базы данных</translation>
    </message>
    <message>
        <source>Script export</source>
        <translation>Экспорт сценария</translation>
    </message>
    <message>
        <source>Script was exported successfully</source>
        <translation>Сценарий успешно экспортирован</translation>
    </message>
    <message>
        <source>Save imported script to database error</source>
        <translation>Ошибка сохранения импортированного сценария в базе данных</translation>
    </message>
    <message>
        <source>Script import</source>
        <translation>Импорт сценария</translation>
    </message>
    <message>
        <source>Script was imported successfully</source>
        <translation>Сценарий успешно импортирован</translation>
    </message>
    <message>
        <source>Save cloned script to database error</source>
        <translation>Ошибка сохранения копии сценария в базе данных</translation>
    </message>
    <message>
        <source>Script clone</source>
        <translation>Копирование сценария</translation>
    </message>
    <message>
        <source>Script was cloned successfully</source>
        <translation>Сценарий успешно скопирован</translation>
    </message>
</context>
<context>
    <name>ScriptsModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Creation time</source>
        <translation>Время создания</translation>
    </message>
    <message>
        <source>Modify time</source>
        <translation>Время изменения</translation>
    </message>
</context>
</TS>
