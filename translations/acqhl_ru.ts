<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>Acq::LogPanel</name>
    <message>
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message>
        <source>Show log level</source>
        <translation>Показываемый уровень журнала</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
    <message>
        <source>Recalculate rows size</source>
        <translation>Пересчитать высоту строк</translation>
    </message>
</context>
<context>
    <name>DeviceInfoWidgetsStack</name>
    <message>
        <source>Crate</source>
        <translation>Крейт</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Слот</translation>
    </message>
</context>
<context>
    <name>FileSelectionWidget</name>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>HLACDCConfigParamPeakToPeakPlugin</name>
    <message>
        <source>Peak to Peak</source>
        <translation>Размах</translation>
    </message>
    <message>
        <source>Peak to peak value: difference between maximum and minumum signal value</source>
        <translation>Размах: разность между максимальным и минимальным значениями сигнала</translation>
    </message>
</context>
<context>
    <name>HLAdcChConfigOpDataConvChain</name>
    <message>
        <source>device &apos;%1&apos; channel &apos;%2&apos; data conversion formula</source>
        <translation>формулы преобразования данных канала &apos;%2&apos; устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLAdcChannelConfigUI</name>
    <message>
        <source>Diff.</source>
        <translation>Дифф.</translation>
    </message>
    <message>
        <source>ICP</source>
        <translation>ICP</translation>
    </message>
</context>
<context>
    <name>HLAdcDataConverterConfigDialog</name>
    <message>
        <source>Conversion functions for channel &apos;%1&apos;</source>
        <translation>Функции преобразования для канала &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLAdcDataConverterConfigParam</name>
    <message>
        <source>Data conversion</source>
        <translation>Преобразование данных</translation>
    </message>
</context>
<context>
    <name>HLAdcICPChannelConfigOpSetSensorROut</name>
    <message>
        <source>Change device &apos;%1&apos; channel &apos;%2&apos; sensor output resistance from %3 to %4 %5</source>
        <translation>Изменение выходного сопротивления датчика канала &apos;%2&apos; устройства &apos;%1&apos; с %3 на %4 %5</translation>
    </message>
</context>
<context>
    <name>HLAdcICPChannelConfigParamSensorROut</name>
    <message>
        <source>Sensor Rout</source>
        <translation>Rвых датчика</translation>
    </message>
    <message>
        <source>Sensor output resistance</source>
        <translation>Выходное сопротивление датчика</translation>
    </message>
</context>
<context>
    <name>HLAdcStdSeq32ChModes</name>
    <message>
        <source>Single-ended</source>
        <translation>Однопроводный</translation>
    </message>
    <message>
        <source>Diff.</source>
        <translation>Дифф.</translation>
    </message>
    <message>
        <source>Zero</source>
        <translation>Ноль</translation>
    </message>
</context>
<context>
    <name>HLAdcStdSeq32ChannelOpSetMode</name>
    <message>
        <source>Change device &apos;%1&apos; channel &apos;%2&apos; mode from &apos;%3&apos; to &apos;%4&apos;</source>
        <translation>Изменение режима канала &apos;%2&apos; устройства &apos;%1&apos; с &apos;%3&apos; на &apos;%4&apos;</translation>
    </message>
</context>
<context>
    <name>HLAdcStdSeq32ChannelParamMode</name>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
</context>
<context>
    <name>HLAddNewDataConverterDialog</name>
    <message>
        <source>Data Conversion Function Addition</source>
        <translation>Добавление функции преобразования данных</translation>
    </message>
    <message>
        <source>Conversion function types</source>
        <translation>Типы функций преобразования</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>HLAddNewFrameSelectorDialog</name>
    <message>
        <source>New Frame Selector Addition</source>
        <translation>Добавление нового селектора кадров</translation>
    </message>
    <message>
        <source>Frame Selectors</source>
        <translation>Селекторы кадров</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>HLAddNewProcessChannelsModuleDialog</name>
    <message>
        <source>New Process Module Addition</source>
        <translation>Добавление нового модуля обработки</translation>
    </message>
    <message>
        <source>Process Modules</source>
        <translation>Модули обработки</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>HLAlignmentConfigWidget</name>
    <message>
        <source>Change %1 horizontal alignment from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение горизонтального выравнивания %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change %1 vertical alignment from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение вертикального выравнивания %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>По горизонтали</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>По вертикали</translation>
    </message>
</context>
<context>
    <name>HLBackgroundConfigWidget</name>
    <message>
        <source>%1 color change</source>
        <translation>Изменение цвета %1</translation>
    </message>
</context>
<context>
    <name>HLBgErrorsModel</name>
    <message>
        <source>Occurence time</source>
        <translation>Время возникновения</translation>
    </message>
    <message>
        <source>Error description</source>
        <translation>Описание ошибки</translation>
    </message>
</context>
<context>
    <name>HLBgErrorsViewDialog</name>
    <message>
        <source>Errors View</source>
        <translation>Просмотр ошибок</translation>
    </message>
</context>
<context>
    <name>HLBorderConfigWidget</name>
    <message>
        <source>%2 %1 border display</source>
        <translation>%2 отображение рамки %1</translation>
    </message>
    <message>
        <source>%2 %1 border custom appearance</source>
        <translation>%2 пользовательский вид рамки %1</translation>
    </message>
    <message>
        <source>Change %1 border color</source>
        <translation>Изменение цвета рамки %1</translation>
    </message>
    <message>
        <source>Change %1 border style from %2 to %3</source>
        <translation>Изменение стиля рамки %1 с %2 на %3</translation>
    </message>
    <message>
        <source>Change %1 border width from %2 to %3</source>
        <translation>Изменение толщины рамки %1 с %2 на %3</translation>
    </message>
    <message>
        <source>Change %1 border rounding radius from %2 to %3</source>
        <translation>Изменение радиуса скругления рамки %1 с %2 на %3</translation>
    </message>
    <message>
        <source>Visible</source>
        <translation>Видимая</translation>
    </message>
    <message>
        <source>Custom apperance</source>
        <translation>Пользовательский вид</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Толщина</translation>
    </message>
    <message>
        <source>Corner radius</source>
        <translation>Радиус скругления</translation>
    </message>
</context>
<context>
    <name>HLChannelDataConverter</name>
    <message>
        <source>&lt;no channel&gt;</source>
        <translation>&lt;нет канала&gt;</translation>
    </message>
</context>
<context>
    <name>HLChannelDataTypes</name>
    <message>
        <source>Analog Samples</source>
        <translation>Аналоговые отсчёты</translation>
    </message>
    <message>
        <source>Discrete Samples</source>
        <translation>Дискретные отсчёты</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>События</translation>
    </message>
    <message>
        <source>Counter Values</source>
        <translation>Значения счётчика</translation>
    </message>
    <message>
        <source>Sync Marks</source>
        <translation>Синхрометки</translation>
    </message>
    <message>
        <source>Spectrum</source>
        <translation>Спектр</translation>
    </message>
</context>
<context>
    <name>HLChannelValueDisplayFormatConfigWidget</name>
    <message>
        <source>%1 real value display format</source>
        <translation>%1: формат отображения вещественного значения</translation>
    </message>
    <message>
        <source>Real value</source>
        <translation>Вещественное значение</translation>
    </message>
</context>
<context>
    <name>HLChannelsFreqPlugin</name>
    <message>
        <source>Maximum frequency</source>
        <translation>Максимальная частота</translation>
    </message>
    <message>
        <source>Minumum frequency</source>
        <translation>Минимальная частота</translation>
    </message>
    <message>
        <source>Specified frequency</source>
        <translation>Заданная частота</translation>
    </message>
</context>
<context>
    <name>HLChannelsMappedConfigModel</name>
    <message>
        <source>Custom name</source>
        <translation>Пользовательское имя</translation>
    </message>
</context>
<context>
    <name>HLChannelsModel</name>
    <message>
        <source>Stateless</source>
        <translation>Мгновенное</translation>
    </message>
    <message>
        <source>Stateful</source>
        <translation>С состоянием</translation>
    </message>
    <message>
        <source> (%1, Severity: %2)</source>
        <translation> (%1, важность: %2)</translation>
    </message>
    <message>
        <source> (Framed)</source>
        <translation> (кадры)</translation>
    </message>
    <message>
        <source>Channel name</source>
        <translation>Имя канала</translation>
    </message>
    <message>
        <source>Data source</source>
        <translation>Источник данных</translation>
    </message>
    <message>
        <source>Data type</source>
        <translation>Тип данных</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Частота</translation>
    </message>
    <message>
        <source>Min value</source>
        <translation>Мин. значение</translation>
    </message>
    <message>
        <source>Max value</source>
        <translation>Макс. значение</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Единица</translation>
    </message>
</context>
<context>
    <name>HLChannelsRefConfigDialog</name>
    <message>
        <source>Channels connection configuration</source>
        <translation>Настройка подключения каналов</translation>
    </message>
</context>
<context>
    <name>HLChannelsRefManualMultipleParamsWidget</name>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Move selected channels up</source>
        <translation>Переместить выбранные каналы вверх</translation>
    </message>
    <message>
        <source>Move selected channels down</source>
        <translation>Переместить выбранные каналы вниз</translation>
    </message>
    <message>
        <source>Add channels...</source>
        <translation>Добавить каналы...</translation>
    </message>
    <message>
        <source>Remove selected channels</source>
        <translation>Удалить выбранные каналы</translation>
    </message>
</context>
<context>
    <name>HLChannelsSelectionDialog</name>
    <message>
        <source>Channels Addition</source>
        <translation>Добавление каналов</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
</context>
<context>
    <name>HLColorConfigWidget</name>
    <message>
        <source>Color selection</source>
        <translation>Выбор цвета</translation>
    </message>
</context>
<context>
    <name>HLColorGradientConfigWidget</name>
    <message>
        <source>Change %1 gradient start color</source>
        <translation>Изменение начального цвета градиента %1</translation>
    </message>
    <message>
        <source>Change %1 gradient end color</source>
        <translation>Изменение конечного цвета градиента %1</translation>
    </message>
    <message>
        <source>-&gt;</source>
        <translation>-&gt;</translation>
    </message>
</context>
<context>
    <name>HLConfigAdjacentPositions</name>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Сверху</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Снизу</translation>
    </message>
</context>
<context>
    <name>HLConfigChannelAdc</name>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
</context>
<context>
    <name>HLConfigChannelCntrIn</name>
    <message>
        <source>Counter </source>
        <translation>Счётчик </translation>
    </message>
</context>
<context>
    <name>HLConfigChannelDac</name>
    <message>
        <source>DAC</source>
        <translation>ЦАП</translation>
    </message>
</context>
<context>
    <name>HLConfigChannelDataConvertersChain</name>
    <message>
        <source>Data conversion function &quot;%1&quot; cannot be used here and was removed</source>
        <translation>Функция преобразования данных &quot;%1&quot; здесь неприменима и была удалена</translation>
    </message>
    <message>
        <source>Unknown data conversion function &quot;%1&quot; was removed</source>
        <translation>Неизвестная функция преобразования данных &quot;%1&quot; была удалена</translation>
    </message>
</context>
<context>
    <name>HLConfigChannelDigOut</name>
    <message>
        <source>DOUT</source>
        <translation>DOUT</translation>
    </message>
</context>
<context>
    <name>HLConfigChannelDirections</name>
    <message>
        <source>Input</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>HLConfigChannelSelectionDialog</name>
    <message>
        <source>Channel Selection</source>
        <translation>Выбор канала</translation>
    </message>
</context>
<context>
    <name>HLConfigChannelSyncMarks</name>
    <message>
        <source>Marks %1</source>
        <translation>Метки %1</translation>
    </message>
</context>
<context>
    <name>HLConfigChannelsRefPlugin</name>
    <message>
        <source>All channels</source>
        <translation>Все каналы</translation>
    </message>
    <message>
        <source>Selected channel</source>
        <translation>Выбранный канал</translation>
    </message>
    <message>
        <source>Selected channels</source>
        <translation>Выбранные каналы</translation>
    </message>
</context>
<context>
    <name>HLConfigDataExport</name>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
</context>
<context>
    <name>HLConfigDataview</name>
    <message>
        <source>The data view&apos;s %1 could not be loaded and was left out</source>
        <translation>Не удалось загрузить %1 представления данных, он пропущен</translation>
    </message>
    <message>
        <source>Main Window</source>
        <translation>Главное окно</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Окно</translation>
    </message>
    <message>
        <source>shared object &quot;%1&quot;</source>
        <translation>общий объект &quot;%1&quot;</translation>
    </message>
    <message>
        <source>window &quot;%1&quot;</source>
        <translation>окно &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>HLConfigDataviewCtl</name>
    <message>
        <source>A data view could not be loaded and was left out</source>
        <translation>Не удалось загрузить представление данных, оно пропущено</translation>
    </message>
</context>
<context>
    <name>HLConfigDataviewWindow</name>
    <message>
        <source>Main Page</source>
        <translation>Главная страница</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Страница</translation>
    </message>
</context>
<context>
    <name>HLConfigDecimalPointSymbols</name>
    <message>
        <source>System</source>
        <translation>Системный</translation>
    </message>
</context>
<context>
    <name>HLConfigDevicesCtl</name>
    <message>
        <source>Device %1 was not loaded</source>
        <translation>Устройство %1 не было загружено</translation>
    </message>
</context>
<context>
    <name>HLConfigDictionaryRef</name>
    <message>
        <source>Not specified!</source>
        <translation>Не задано!</translation>
    </message>
</context>
<context>
    <name>HLConfigEdgeTypes</name>
    <message>
        <source>Rise edge</source>
        <translation>Фронт</translation>
    </message>
    <message>
        <source>Fall edge</source>
        <translation>Спад</translation>
    </message>
    <message>
        <source>Both edges</source>
        <translation>Оба перепада</translation>
    </message>
</context>
<context>
    <name>HLConfigFrameSelectorsCtl</name>
    <message>
        <source>Frame</source>
        <translation>Кадр</translation>
    </message>
</context>
<context>
    <name>HLConfigGraph</name>
    <message>
        <source>Change visual element &apos;%1&apos; channel &apos;%2&apos; color</source>
        <translation>Изменить цвет канала &apos;%2&apos; визуального элемента &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Rename visual element &apos;%1&apos; channel &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Переименовать канал &apos;%2&apos; визуального элемента &apos;%1&apos; в &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>HLConfigGraphAxisTickLabelSides</name>
    <message>
        <source>Outside</source>
        <translation>Снаружи</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Внутри</translation>
    </message>
</context>
<context>
    <name>HLConfigGraphLineEndingStyles</name>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Filled stright back arrow</source>
        <translation>Закрашенная стрелка с прямым основанием</translation>
    </message>
    <message>
        <source>Filled indented back arrow</source>
        <translation>Закрашенная стрелка с вогнутым основанием</translation>
    </message>
    <message>
        <source>Non-filled arrow</source>
        <translation>Незакрашенная стрелка</translation>
    </message>
    <message>
        <source>Filled circle</source>
        <translation>Закрашенный круг</translation>
    </message>
    <message>
        <source>Filled square</source>
        <translation>Закрашенный квадрат</translation>
    </message>
    <message>
        <source>Filled diamond</source>
        <translation>Закрашенный ромб</translation>
    </message>
    <message>
        <source>Perpendicular bar</source>
        <translation>Перпендикулярная черта</translation>
    </message>
    <message>
        <source>Perpendicular one side bar</source>
        <translation>Перпендикулярная черта с одной стороны</translation>
    </message>
    <message>
        <source>Skewed bar</source>
        <translation>Наклонная черта</translation>
    </message>
</context>
<context>
    <name>HLConfigGraphTracePointStyles</name>
    <message>
        <source>None</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Plus</source>
        <translation>Плюс</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Круг</translation>
    </message>
    <message>
        <source>Filled Circle</source>
        <translation>Закрашенный круг</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Квадрат</translation>
    </message>
    <message>
        <source>Filled Square</source>
        <translation>Закрашенный квадрат</translation>
    </message>
</context>
<context>
    <name>HLConfigGraphValueAxis</name>
    <message>
        <source>Axis %1</source>
        <translation>Ось %1</translation>
    </message>
</context>
<context>
    <name>HLConfigGraphValueAxisPositions</name>
    <message>
        <source>Left</source>
        <translation>Слева</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Справа</translation>
    </message>
</context>
<context>
    <name>HLConfigHorizontalAlignments</name>
    <message>
        <source>Left</source>
        <translation>По левому краю</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>По правому краю</translation>
    </message>
</context>
<context>
    <name>HLConfigLineStyles</name>
    <message>
        <source>Solid line</source>
        <translation>Сплошная линия</translation>
    </message>
    <message>
        <source>Dash line</source>
        <translation>Штриховая линия</translation>
    </message>
    <message>
        <source>Dot line</source>
        <translation>Пунктирная линия</translation>
    </message>
    <message>
        <source>Dash-dot line</source>
        <translation>Штрихпунктирная линия</translation>
    </message>
    <message>
        <source>Dash-dot-dot line</source>
        <translation>Штрихпунктирная линия с двумя точками</translation>
    </message>
</context>
<context>
    <name>HLConfigMathWindowTypes</name>
    <message>
        <source>Ractangle</source>
        <translation>Прямоугольное</translation>
    </message>
    <message>
        <source>Hann (Hanning)</source>
        <translation>Ханна (Хеннинга)</translation>
    </message>
    <message>
        <source>Hamming</source>
        <translation>Хэмминга</translation>
    </message>
    <message>
        <source>Exact Blackman</source>
        <translation>Точное Блэкмана</translation>
    </message>
    <message>
        <source>Blackman-Nuttall</source>
        <translation>Блэкмана-Наттолла</translation>
    </message>
    <message>
        <source>Blackman</source>
        <translation>Блэкмана</translation>
    </message>
    <message>
        <source>4-Term Blackman–Harris</source>
        <translation>Блэкмана–Харриса (4 члена)</translation>
    </message>
    <message>
        <source>7-Term Blackman–Harris</source>
        <translation>Блэкмана–Харриса (7 членов)</translation>
    </message>
</context>
<context>
    <name>HLConfigModificationOpActions</name>
    <message>
        <source>Execute</source>
        <translation>Выполнение</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повтор</translation>
    </message>
</context>
<context>
    <name>HLConfigModificationOpsTextHelpers</name>
    <message>
        <source>Enable</source>
        <translation>Включение</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключение</translation>
    </message>
    <message>
        <source>Set %1 %2 to &apos;%3&apos;</source>
        <translation>Установка %1 %2: &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Clear %1 %2</source>
        <translation>Очистка %1 %2</translation>
    </message>
    <message>
        <source>Change %1 %2 from &apos;%3&apos; to &apos;%4&apos;</source>
        <translation>Изменение %1 %2 с &apos;%3&apos; на &apos;%4&apos;</translation>
    </message>
</context>
<context>
    <name>HLConfigModificationTracker</name>
    <message>
        <source>Cannot execute operation</source>
        <translation>Не удалось выполнить операцию</translation>
    </message>
    <message>
        <source>Cannot execute operation &apos;%1&apos;</source>
        <translation>Не удалось выполнить операцию &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot undo operation &apos;%1&apos;</source>
        <translation>Не удалось отменить операцию &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot redo operation &apos;%1&apos;</source>
        <translation>Не удалось повторить операцию &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <source>Restore last saved configuration</source>
        <translation>Восстановить последнюю сохранённую конфигурацию</translation>
    </message>
</context>
<context>
    <name>HLConfigNetworkIface</name>
    <message>
        <source>Not specified</source>
        <translation>Не задан</translation>
    </message>
</context>
<context>
    <name>HLConfigRealValueFormatTypes</name>
    <message>
        <source>Fixed decimals</source>
        <translation>Фиксированное число знаков</translation>
    </message>
    <message>
        <source>Exponential</source>
        <translation>Экспоненциальный</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Компактный</translation>
    </message>
</context>
<context>
    <name>HLConfigSetpointConditionTypes</name>
    <message>
        <source>Disabled</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Above</source>
        <translation>Выше</translation>
    </message>
    <message>
        <source>Below</source>
        <translation>Ниже</translation>
    </message>
    <message>
        <source>Out of Band</source>
        <translation>Вне диапазона</translation>
    </message>
    <message>
        <source>or</source>
        <translation>или</translation>
    </message>
    <message>
        <source>In Band</source>
        <translation>В диапазоне</translation>
    </message>
</context>
<context>
    <name>HLConfigSetpointEventTypes</name>
    <message>
        <source>Setpoint alarm</source>
        <translation>Срабатывание уставки</translation>
    </message>
</context>
<context>
    <name>HLConfigSetpointLevelTypes</name>
    <message>
        <source>Custom</source>
        <translation>Пользовательский</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Danger</source>
        <translation>Опасность</translation>
    </message>
</context>
<context>
    <name>HLConfigSinValueTypes</name>
    <message>
        <source>RMS</source>
        <translation>СКЗ</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Амплитуда</translation>
    </message>
</context>
<context>
    <name>HLConfigStdAbsDateTimeFormats</name>
    <message>
        <source>Full date only</source>
        <translation>Только полная дата</translation>
    </message>
    <message>
        <source>Full date and time</source>
        <translation>Полные дата и время</translation>
    </message>
    <message>
        <source>Full time only</source>
        <translation>Только полное время</translation>
    </message>
    <message>
        <source>Minutes precise time and date</source>
        <translation>Дата и время с точностью до минут</translation>
    </message>
</context>
<context>
    <name>HLConfigStorageGroups</name>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Default group</source>
        <translation>Группа по умолчанию</translation>
    </message>
</context>
<context>
    <name>HLConfigSysEvents</name>
    <message>
        <source>Experiment session is running</source>
        <translation>Идёт сеанс эксперимента</translation>
    </message>
    <message>
        <source>System Events</source>
        <translation>Системные события</translation>
    </message>
</context>
<context>
    <name>HLConfigTextFieldsDelimiters</name>
    <message>
        <source>Comma</source>
        <translation>Запятая</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>Точка с запятой</translation>
    </message>
    <message>
        <source>Colon</source>
        <translation>Двоеточие</translation>
    </message>
    <message>
        <source>Tabulation</source>
        <translation>Табуляция</translation>
    </message>
    <message>
        <source>Vertical bar</source>
        <translation>Вертикальная черта</translation>
    </message>
</context>
<context>
    <name>HLConfigTransducerTypes</name>
    <message>
        <source>Transducer type</source>
        <translation>Тип датчика</translation>
    </message>
</context>
<context>
    <name>HLConfigTransducers</name>
    <message>
        <source>Transducer &apos;%1&apos;</source>
        <translation>Датчик &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLConfigVerticalAlignments</name>
    <message>
        <source>Top</source>
        <translation>По верхнему краю</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>По центру</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>По нижнему краю</translation>
    </message>
</context>
<context>
    <name>HLConfigVisGroupTitleOverlayPositions</name>
    <message>
        <source>Outside</source>
        <translation>Снаружи</translation>
    </message>
    <message>
        <source>Over</source>
        <translation>Поверх</translation>
    </message>
    <message>
        <source>Inside</source>
        <translation>Внутри</translation>
    </message>
</context>
<context>
    <name>HLConfigWidgetBorderStyles</name>
    <message>
        <source>Solid line</source>
        <translation>Сплошная линия</translation>
    </message>
    <message>
        <source>Dash line</source>
        <translation>Штриховая линия</translation>
    </message>
    <message>
        <source>Dot line</source>
        <translation>Пунктирная линия</translation>
    </message>
    <message>
        <source>Dash-dot line</source>
        <translation>Штрихпунктирная линия</translation>
    </message>
    <message>
        <source>Dash-dot-dot line</source>
        <translation>Штрихпунктирная линия с двумя точками</translation>
    </message>
    <message>
        <source>Double line</source>
        <translation>Двойная линия</translation>
    </message>
    <message>
        <source>Groove</source>
        <translation>Канавка</translation>
    </message>
    <message>
        <source>Inset</source>
        <translation>Вдавленная</translation>
    </message>
    <message>
        <source>Outset</source>
        <translation>Выпуклая</translation>
    </message>
    <message>
        <source>Ridge</source>
        <translation>Гребень</translation>
    </message>
</context>
<context>
    <name>HLConfigurableLineEdit</name>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>HLCustomBorderConfigWidget</name>
    <message>
        <source>Change %1 radius from %2 to %3</source>
        <translation>Изменение радиуса %1 с %2 на %3</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Радиус</translation>
    </message>
</context>
<context>
    <name>HLDacChannelConfigOpSetInitAsyncVal</name>
    <message>
        <source>Change device &apos;%1&apos; channel &apos;%2&apos; initial asynchronous value</source>
        <translation>Изменение начального асинхронного значения канала &apos;%2&apos; устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLDacChannelsConfigModel</name>
    <message>
        <source>Init value</source>
        <translation>Начальное значение</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>Сигнал</translation>
    </message>
</context>
<context>
    <name>HLDataConvDictionaryParamsWidget</name>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Result Range</source>
        <translation>Результирующий диапазон</translation>
    </message>
</context>
<context>
    <name>HLDataConvExponentialConfigConfigOpSetBaseVal</name>
    <message>
        <source>Change %1 base value from %2 to %3</source>
        <translation>Изменение базового значения %1 с %2 на %3</translation>
    </message>
</context>
<context>
    <name>HLDataConvExponentialParamsWidget</name>
    <message>
        <source>Base Value</source>
        <translation>Базовое значение</translation>
    </message>
</context>
<context>
    <name>HLDataConvExponentialPlugin</name>
    <message>
        <source>Exponential function</source>
        <translation>Показательная функция</translation>
    </message>
    <message>
        <source>Exponential conversion by formula %1</source>
        <translation>Показательное преобразование по формуле %1</translation>
    </message>
</context>
<context>
    <name>HLDataConvTransducerConfig</name>
    <message>
        <source>Dictionary transducer: %1</source>
        <translation>Датчик из справочника: %1</translation>
    </message>
</context>
<context>
    <name>HLDataConvTransducerParamsWidget</name>
    <message>
        <source>Transducer</source>
        <translation>Датчик</translation>
    </message>
</context>
<context>
    <name>HLDataConvTransducerPlugin</name>
    <message>
        <source>Transducer from dictionary</source>
        <translation>Датчик из справочника</translation>
    </message>
    <message>
        <source>Data conversion defined by specified transducer from dictionary</source>
        <translation>Преобразование данных, заданное выбранным датчиком из справочника</translation>
    </message>
</context>
<context>
    <name>HLDataConvTransducerTypeConfig</name>
    <message>
        <source>Dictionary transducer type: %1</source>
        <translation>Тип датчика из справочника: %1</translation>
    </message>
</context>
<context>
    <name>HLDataConvTransducerTypeParamsWidget</name>
    <message>
        <source>Transducer Type</source>
        <translation>Тип датчика</translation>
    </message>
</context>
<context>
    <name>HLDataConvTransducerTypePlugin</name>
    <message>
        <source>Transducer type from dictionary</source>
        <translation>Тип датчика из справочника</translation>
    </message>
    <message>
        <source>Data conversion defined by specified transducer type from dictionary</source>
        <translation>Преобразование данных, заданное выбранным типом датчика из справочника</translation>
    </message>
</context>
<context>
    <name>HLDataConverterCurrentShuntConfig</name>
    <message>
        <source>Current shunt %1 %2</source>
        <translation>Токовый шунт %1 %2</translation>
    </message>
    <message>
        <source>Current shunt %1</source>
        <translation>Токовый шунт %1</translation>
    </message>
</context>
<context>
    <name>HLDataConverterCurrentShuntParamsWidget</name>
    <message>
        <source>Nominal voltage and current values</source>
        <translation>Номинальные значения напряжения и тока</translation>
    </message>
    <message>
        <source>Resistance value</source>
        <translation>Значение сопротивления</translation>
    </message>
    <message>
        <source>Change %1 definition method from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение способа задания %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%1 resistance</source>
        <translation>сопротивления %1</translation>
    </message>
    <message>
        <source>%1 nominal voltage</source>
        <translation>номинального напряжения %1</translation>
    </message>
    <message>
        <source>%1 nominal current</source>
        <translation>номинального тока %1</translation>
    </message>
    <message>
        <source>Representation</source>
        <translation>Представление</translation>
    </message>
    <message>
        <source>Shunt resistance</source>
        <translation>Сопротивление шунта</translation>
    </message>
    <message>
        <source>Nominal voltage</source>
        <translation>Номинальное напряжение</translation>
    </message>
    <message>
        <source>Nominal current</source>
        <translation>Номинальный ток</translation>
    </message>
</context>
<context>
    <name>HLDataConverterCurrentShuntPlugin</name>
    <message>
        <source>Current sense shunt</source>
        <translation>Токовый шунт</translation>
    </message>
    <message>
        <source>Voltage to Current conversion for corresponding to current measurement by means of shunt resistor</source>
        <translation>Преобразование напряжения в ток при измерении тока с помощью шунта</translation>
    </message>
</context>
<context>
    <name>HLDataConverterLinearParamsWidget</name>
    <message>
        <source>Points</source>
        <translation>Точки</translation>
    </message>
    <message>
        <source>Coefficients</source>
        <translation>Коэффициенты</translation>
    </message>
    <message>
        <source>Original value</source>
        <translation>Исходное значение</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Divisor</source>
        <translation>Делитель</translation>
    </message>
    <message>
        <source>Multiplier</source>
        <translation>Множитель</translation>
    </message>
    <message>
        <source>Change %1 linear conversion  method from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение способа линейного преобразования %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change %1 linear conversion B coefficient apply place from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение места применения коэффициента B линейного преобразования %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change %1 linear conversion K coefficient apply mode from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение режима применения коэффициента K линейного преобразования %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change %1 linear conversion B coefficient from %2 to %3</source>
        <translation>Изменение коэффициента B линейного преобразования %1 с %2 на %3</translation>
    </message>
    <message>
        <source>Change %1 linear conversion K coefficient from %2 to %3</source>
        <translation>Изменение коэффициента K линейного преобразования %1 с %2 на %3</translation>
    </message>
    <message>
        <source>Change %1 linear conversion %2 point %3 value from %4 to %5 %6</source>
        <translation>Изменение линейного преобразования %1: %2 значение точки %3 с %4 на %5 %6</translation>
    </message>
    <message>
        <source>result</source>
        <translation>результирующее</translation>
    </message>
    <message>
        <source>original</source>
        <translation>исходное</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Способ</translation>
    </message>
    <message>
        <source>k</source>
        <translation>k</translation>
    </message>
    <message>
        <source>use as</source>
        <translation>использовать как</translation>
    </message>
    <message>
        <source>b</source>
        <translation>b</translation>
    </message>
    <message>
        <source>apply to</source>
        <translation>применять к</translation>
    </message>
    <message>
        <source>Result value</source>
        <translation>Результирующее значение</translation>
    </message>
    <message>
        <source>Point 1</source>
        <translation>Точка 1</translation>
    </message>
    <message>
        <source>Point 2</source>
        <translation>Точка 2</translation>
    </message>
</context>
<context>
    <name>HLDataConverterLinearPlugin</name>
    <message>
        <source>Linear Conversion</source>
        <translation>Линейное преобразование</translation>
    </message>
    <message>
        <source>Linear conversion by formula %1 or %2 or by two points</source>
        <translation>Линейное преобразование по формуле %1 или %2 либо по двум точкам</translation>
    </message>
</context>
<context>
    <name>HLDataConverterManualOutConfigOp</name>
    <message>
        <source>Change %1 result range maximum value from %2 to %3 %4</source>
        <translation>Изменение максимума результирующего диапазона %1 с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Change %1 result range minumum value from %2 to %3 %4</source>
        <translation>Изменение минимума результирующего диапазона %1 с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Change %1 result range units from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение единиц результирующего диапазона %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%2 %1 result range automatic calculation</source>
        <translation>%2 автоматического расчёта результирующего диапазона %1</translation>
    </message>
</context>
<context>
    <name>HLDataConverterManualOutParamsWidget</name>
    <message>
        <source>Original Range</source>
        <translation>Исходный диапазон</translation>
    </message>
    <message>
        <source>Result Range</source>
        <translation>Результирующий диапазон</translation>
    </message>
    <message>
        <source>Autorange</source>
        <translation>Автодиапазон</translation>
    </message>
</context>
<context>
    <name>HLDataConverterRTDConfig</name>
    <message>
        <source>%2%3 Ω %1 RTD</source>
        <translation>%2 %3 Ом (%1)</translation>
    </message>
</context>
<context>
    <name>HLDataConverterRTDConfigWidget</name>
    <message>
        <source>Change %1 rtd type from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение типа термосопротивления %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change %1 rtd nominal resistance from %2 to %3 %4</source>
        <translation>Изменение номинального сопротивления термосопротивления %1 с %2 на %3 %4</translation>
    </message>
    <message>
        <source>RTD Parameters</source>
        <translation>Параметры термосопротивления</translation>
    </message>
    <message>
        <source>Result Range</source>
        <translation>Диапазон результата</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Nominal Resistance</source>
        <translation>Номинальное сопротивление</translation>
    </message>
</context>
<context>
    <name>HLDataConverterRTDPlugin</name>
    <message>
        <source>RTD</source>
        <translation>Термосопротивление</translation>
    </message>
    <message>
        <source>Resistance to temperature conversion correspondig to characteristic of specified RTD type </source>
        <translation>Преобразование сопротивления в температуру по характеристике заданного типа термосопротивления </translation>
    </message>
</context>
<context>
    <name>HLDataConverterRTDTypes</name>
    <message>
        <source>Copper</source>
        <translation>Медь</translation>
    </message>
    <message>
        <source> </source>
        <comment>Copper Prefix</comment>
        <translation>ТСМ </translation>
    </message>
    <message>
        <source>Nickel</source>
        <translation>Никель</translation>
    </message>
    <message>
        <source> </source>
        <comment>Nickel Prefix</comment>
        <translation>ТСН </translation>
    </message>
    <message>
        <source>Platinum (0.00385)</source>
        <translation>Платина (0.00385)</translation>
    </message>
    <message>
        <source> </source>
        <comment>Platinum (0.00385) Prefix</comment>
        <translation>ТСП </translation>
    </message>
    <message>
        <source>Platinum (0.00391)</source>
        <translation>Платина (0.00391)</translation>
    </message>
    <message>
        <source> </source>
        <comment>Platinum (0.00391) Prefix</comment>
        <translation>ТСП </translation>
    </message>
</context>
<context>
    <name>HLDataConverterSP40</name>
    <message>
        <source>Cannot start SP40 data processing for channel &apos;%1&apos;</source>
        <translation>Не удалось запустить обработку данных SP40 для канала &apos;%1&apos;</translation>
    </message>
    <message>
        <source>SP40 data processing error for channel &apos;%1&apos;</source>
        <translation>Ошибка обработки данных SP40 для канала &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLDataConverterSP40ConfigWidget</name>
    <message>
        <source>TEDS data reading</source>
        <translation>Чтение данных TEDS</translation>
    </message>
    <message>
        <source>Change %1 SP40 sensor type from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение типа датчика SP40 %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>SP40 sensor serial</source>
        <translation>серийного номера датчика SP40</translation>
    </message>
    <message>
        <source>Change %1 SP40 sensetivity from %2 to %3 %4/%5</source>
        <translation>Изменение чувствительности SP40 %1 с %2 на %3 %4/%5</translation>
    </message>
    <message>
        <source>%2 %1 SP40 TEDS data on start reading</source>
        <translation>%2 %1: чтение данных TEDS SP40 при старте</translation>
    </message>
    <message>
        <source>Transducer Parameters</source>
        <translation>Параметры датчика</translation>
    </message>
    <message>
        <source>Transducer Type</source>
        <translation>Тип датчика</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>Sensitivity</source>
        <translation>Чувствительность</translation>
    </message>
    <message>
        <source>TEDS Data Access</source>
        <translation>Доступ к данным TEDS</translation>
    </message>
    <message>
        <source>Read TEDS Data on start</source>
        <translation>Читать данные TEDS при старте</translation>
    </message>
    <message>
        <source>Read TEDS data</source>
        <translation>Прочитать данные TEDS</translation>
    </message>
    <message>
        <source>Result Range</source>
        <translation>Диапазон результата</translation>
    </message>
    <message>
        <source>TEDS data reading is finished successfully!</source>
        <translation>Чтение данных TEDS успешно завершено!</translation>
    </message>
</context>
<context>
    <name>HLDataConverterSP40Plugin</name>
    <message>
        <source>SP40</source>
        <translation>SP40</translation>
    </message>
    <message>
        <source>Conversion SP40 transducer electrical output values to corresponding physical quantity on transducer input</source>
        <translation>Преобразование электрических выходных значений датчика SP40 в соответствующую физическую величину на входе датчика</translation>
    </message>
</context>
<context>
    <name>HLDataConverterTCConfig</name>
    <message>
        <source>Thermocouple type %1</source>
        <translation>Термопара типа %1</translation>
    </message>
</context>
<context>
    <name>HLDataConverterTCConfigWidget</name>
    <message>
        <source>Change %1 thermocouple type from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение типа термопары %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change %1 thermocouple cold junction temperature from %2 to %3 %4</source>
        <translation>Изменение температуры холодного спая термопары %1 с %2 на %3 %4</translation>
    </message>
    <message>
        <source>TC Parameters</source>
        <translation>Параметры термопары</translation>
    </message>
    <message>
        <source>Cold Junction Temperature</source>
        <translation>Температура холодного спая</translation>
    </message>
    <message>
        <source>Result Range</source>
        <translation>Диапазон результата</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Temperature value</source>
        <translation>Значение температуры</translation>
    </message>
</context>
<context>
    <name>HLDataConverterTCPlugin</name>
    <message>
        <source>Thermocouple</source>
        <translation>Термопара</translation>
    </message>
    <message>
        <source>Voltage to temperature conversion correspondig to characteristic of specified thermocouple type</source>
        <translation>Преобразование напряжения в температуру по характеристике заданного типа термопары</translation>
    </message>
</context>
<context>
    <name>HLDataConverterTCTypes</name>
    <message>
        <source>R</source>
        <translation>ТПП (R)</translation>
    </message>
    <message>
        <source>S</source>
        <translation>ТПП (S)</translation>
    </message>
    <message>
        <source>B</source>
        <translation>ТПР (B)</translation>
    </message>
    <message>
        <source>J</source>
        <translation>ТЖК (J)</translation>
    </message>
    <message>
        <source>T</source>
        <translation>ТМКн (T)</translation>
    </message>
    <message>
        <source>E</source>
        <translation>ТХКн (E)</translation>
    </message>
    <message>
        <source>K</source>
        <translation>ТХА (K)</translation>
    </message>
    <message>
        <source>N</source>
        <translation>ТНН (N)</translation>
    </message>
    <message>
        <source>A-1</source>
        <translation>ТВР (А-1)</translation>
    </message>
    <message>
        <source>A-2</source>
        <translation>ТВР (А-2)</translation>
    </message>
    <message>
        <source>A-3</source>
        <translation>ТВР (А-3)</translation>
    </message>
    <message>
        <source>L</source>
        <translation>ТХК (L)</translation>
    </message>
    <message>
        <source>M</source>
        <comment>tc</comment>
        <translation>ТМК (М)</translation>
    </message>
</context>
<context>
    <name>HLDataConverterUnitsPlugin</name>
    <message>
        <source>Units Conversion</source>
        <translation>Преобразование единиц</translation>
    </message>
    <message>
        <source>Automatic conversion to specified units</source>
        <translation>Автоматическое преобразование в заданные единицы</translation>
    </message>
</context>
<context>
    <name>HLDataConvertersChainConfigWidget</name>
    <message>
        <source>Data conversion function &apos;%2&apos; to %1 addition</source>
        <translation>Добавление функции преобразования данных &apos;%2&apos; в %1</translation>
    </message>
    <message>
        <source>Data conversion function &apos;%2&apos; removal from %1</source>
        <translation>Удаление функции преобразования данных &apos;%2&apos; из %1</translation>
    </message>
    <message>
        <source>%1 data conversion function &apos;%2&apos;</source>
        <translation>%1, функция преобразования данных &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Add new conversion function...</source>
        <translation>Добавить новую функцию преобразования...</translation>
    </message>
    <message>
        <source>Remove conversion function</source>
        <translation>Удалить функцию преобразования</translation>
    </message>
    <message>
        <source>Conversion functions</source>
        <translation>Функции преобразования</translation>
    </message>
    <message>
        <source>Conversion function parameters</source>
        <translation>Параметры функции преобразования</translation>
    </message>
    <message>
        <source>Data conversion function &apos;%1&apos;</source>
        <translation>Функция преобразования данных &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLDataConvertersChainModel</name>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>HLDataDisplayFormatRealConfigWidget</name>
    <message>
        <source>Format type</source>
        <translation>Тип формата</translation>
    </message>
    <message>
        <source>Decimals</source>
        <translation>Знаков после запятой</translation>
    </message>
    <message>
        <source>Decimal Point</source>
        <translation>Десятичный разделитель</translation>
    </message>
    <message>
        <source>Change %1 type from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение типа %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change %1 decimals count from %2 to %3</source>
        <translation>Изменение числа знаков после запятой %1 с %2 на %3</translation>
    </message>
    <message>
        <source>Change %1 decimal point symbol from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение десятичного разделителя %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>HLDataDisplayFormatRealMeasConfigWidget</name>
    <message>
        <source>%2 %1 unit display</source>
        <translation>%2 отображения единиц %1</translation>
    </message>
    <message>
        <source>Display units</source>
        <translation>Отображаемые единицы</translation>
    </message>
</context>
<context>
    <name>HLDataExportChannelsConfigWidget</name>
    <message>
        <source>Channels Config</source>
        <translation>Настройка каналов</translation>
    </message>
</context>
<context>
    <name>HLDataExportConfigWidget</name>
    <message>
        <source>Export Frequency</source>
        <translation>Частота экспорта</translation>
    </message>
    <message>
        <source>Column headers</source>
        <translation>Заголовки столбцов</translation>
    </message>
    <message>
        <source>Time column header</source>
        <translation>Заголовок столбца времени</translation>
    </message>
</context>
<context>
    <name>HLDataExportDialog</name>
    <message>
        <source>Data export</source>
        <translation>Экспорт данных</translation>
    </message>
    <message>
        <source>Data Export</source>
        <translation>Экспорт данных</translation>
    </message>
    <message>
        <source>Choice of directory to export</source>
        <translation>Выбор каталога для экспорта</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Каталоги</translation>
    </message>
    <message>
        <source>Choice of file to export</source>
        <translation>Выбор файла для экспорта</translation>
    </message>
    <message>
        <source>Data export error</source>
        <translation>Ошибка экспорта данных</translation>
    </message>
    <message>
        <source>Specified directory (%1) exists!
 All previos content will be lost. Proceed?</source>
        <translation>Указанный каталог (%1) существует!
 Всё его прежнее содержимое будет потеряно. Продолжить?</translation>
    </message>
    <message>
        <source>Existing directory</source>
        <translation>Существующий каталог</translation>
    </message>
    <message>
        <source>Data export directory creation</source>
        <translation>Создание каталога экспорта данных</translation>
    </message>
    <message>
        <source>Data export operation is canceled</source>
        <translation>Операция экспорта данных отменена</translation>
    </message>
    <message>
        <source>Data export done successfully</source>
        <translation>Экспорт данных успешно завершён</translation>
    </message>
    <message>
        <source>Specified file (%1) exists!
 All previous content will be lost. Proceed?</source>
        <translation>Указанный файл (%1) существует!
 Всё его прежнее содержимое будет потеряно. Продолжить?</translation>
    </message>
    <message>
        <source>Existing file</source>
        <translation>Существующий файл</translation>
    </message>
    <message>
        <source>Channel files (%1) exist!
 All previous content will be lost. Proceed?</source>
        <translation>Файлы каналов (%1) существуют!
 Всё их прежнее содержимое будет потеряно. Продолжить?</translation>
    </message>
</context>
<context>
    <name>HLDataExportFormatCSVConfigWidget</name>
    <message>
        <source>Delimiter</source>
        <translation>Разделитель</translation>
    </message>
    <message>
        <source>Space after delimiter</source>
        <translation>Пробел после разделителя</translation>
    </message>
    <message>
        <source>Encoding</source>
        <translation>Кодировка</translation>
    </message>
    <message>
        <source>Values Format</source>
        <translation>Формат значений</translation>
    </message>
</context>
<context>
    <name>HLDataExportFormatConfigWidget</name>
    <message>
        <source>File format</source>
        <translation>Формат файла</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
</context>
<context>
    <name>HLDataExportFormatLvmConfigWidget</name>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>HLDataExportFormatMeraConfigWidget</name>
    <message>
        <source>Experiment name</source>
        <translation>Название эксперимента</translation>
    </message>
    <message>
        <source>Product name</source>
        <translation>Название изделия</translation>
    </message>
    <message>
        <source>Values format</source>
        <translation>Формат значений</translation>
    </message>
    <message>
        <source>Create new directory</source>
        <translation>Создать новый каталог</translation>
    </message>
</context>
<context>
    <name>HLDataExportFormatMeraValueFormats</name>
    <message>
        <source>Double precision floating point</source>
        <translation>С плавающей точкой двойной точности</translation>
    </message>
    <message>
        <source>Single precision floating point</source>
        <translation>С плавающей точкой одинарной точности</translation>
    </message>
    <message>
        <source>16-bit unsigned integer</source>
        <translation>16-битное беззнаковое целое</translation>
    </message>
</context>
<context>
    <name>HLDataExportFormatPlugin</name>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Text document</source>
        <translation>Текстовый документ</translation>
    </message>
    <message>
        <source>CSV file</source>
        <translation>Файл CSV</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Все файлы</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>Excel document</source>
        <translation>Документ Excel</translation>
    </message>
    <message>
        <source>Mera (WinPOS)</source>
        <translation>Mera (WinPOS)</translation>
    </message>
    <message>
        <source>Mera (WinPOS) file</source>
        <translation>Файл Mera (WinPOS)</translation>
    </message>
    <message>
        <source>LabVIEW Measurement (.lvm)</source>
        <translation>LabVIEW Measurement (.lvm)</translation>
    </message>
    <message>
        <source>LabVIEW Measurement file</source>
        <translation>Файл LabVIEW Measurement</translation>
    </message>
</context>
<context>
    <name>HLDataExportFormatXlsxConfig</name>
    <message>
        <source>AXW Export</source>
        <translation>Экспорт AXW</translation>
    </message>
</context>
<context>
    <name>HLDataExportFormatXlsxConfigWidget</name>
    <message>
        <source>Worksheet name</source>
        <translation>Имя листа</translation>
    </message>
    <message>
        <source>Maximum data lines on page </source>
        <translation>Наибольшее число строк данных на листе </translation>
    </message>
</context>
<context>
    <name>HLDataExportIntervalConfigWidget</name>
    <message>
        <source>Export Interval</source>
        <translation>Интервал экспорта</translation>
    </message>
    <message>
        <source>Interval type</source>
        <translation>Тип интервала</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>From</source>
        <translation>С</translation>
    </message>
    <message>
        <source>To</source>
        <translation>По</translation>
    </message>
    <message>
        <source>All data</source>
        <translation>Все данные</translation>
    </message>
    <message>
        <source>Specified interval</source>
        <translation>Заданный интервал</translation>
    </message>
</context>
<context>
    <name>HLDataMeasModeICPConfigOpSetMaxAmp</name>
    <message>
        <source>Change %1 ICP mode maximum amplitude from %2 to %3 %4</source>
        <translation>Изменение максимальной амплитуды режима ICP %1 с %2 на %3 %4</translation>
    </message>
</context>
<context>
    <name>HLDataMeasModeICPConfigOpSetTedsSupport</name>
    <message>
        <source>%1 ICP mode TEDS support for %2</source>
        <translation>%1 поддержки TEDS в режиме ICP для %2</translation>
    </message>
</context>
<context>
    <name>HLDataMeasModeICPConfigWidget</name>
    <message>
        <source>Maximum amplitude value</source>
        <translation>Максимальное значение амплитуды</translation>
    </message>
    <message>
        <source>Support TEDS</source>
        <translation>Поддержка TEDS</translation>
    </message>
</context>
<context>
    <name>HLDataRangeConfigWidget</name>
    <message>
        <source>Units</source>
        <translation>Единицы</translation>
    </message>
    <message>
        <source>Maximum value</source>
        <translation>Максимальное значение</translation>
    </message>
    <message>
        <source>Minimum value</source>
        <translation>Минимальное значение</translation>
    </message>
    <message>
        <source>Change %1 maximum value from %2 to %3 %4</source>
        <translation>Изменение максимального значения %1 с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Change %1 minimum value from %2 to %3 %4</source>
        <translation>Изменение минимального значения %1 с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Change %1 unit from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение единиц %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>HLDataSpecMeasModePlugin</name>
    <message>
        <source>ICP</source>
        <translation>ICP</translation>
    </message>
</context>
<context>
    <name>HLDataviewAddVisualElementDialog</name>
    <message>
        <source>Visual Element Addition</source>
        <translation>Добавление визуального элемента</translation>
    </message>
    <message>
        <source>Visual element types</source>
        <translation>Типы визуальных элементов</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>HLDataviewConfigPanel</name>
    <message>
        <source>Dataview %1</source>
        <translation>Представление данных %1</translation>
    </message>
    <message>
        <source>Dataview window %1</source>
        <translation>Окно представления данных %1</translation>
    </message>
    <message>
        <source>Dataview page %1</source>
        <translation>Страница представления данных %1</translation>
    </message>
    <message>
        <source>Layout %1</source>
        <translation>Компоновка %1</translation>
    </message>
    <message>
        <source>Layout element %1</source>
        <translation>Элемент компоновки %1</translation>
    </message>
    <message>
        <source>Visual element %1</source>
        <translation>Визуальный элемент %1</translation>
    </message>
</context>
<context>
    <name>HLDataviewElementConfigWidget</name>
    <message>
        <source>Configuration of element &quot;%1&quot;</source>
        <translation>Настройка элемента &quot;%1&quot;</translation>
    </message>
    <message>
        <source>visual element &apos;%1&apos;</source>
        <translation>визуального элемента &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLDataviewExecUIState</name>
    <message>
        <source>The saved view state of an item could not be restored</source>
        <translation>Сохранённое состояние отображения элемента не удалось восстановить</translation>
    </message>
</context>
<context>
    <name>HLDataviewLayoutConfigWidget</name>
    <message>
        <source>Add element</source>
        <translation>Добавить элемент</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Remove element</source>
        <translation>Удалить элемент</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Move element up</source>
        <translation>Переместить элемент вверх</translation>
    </message>
    <message>
        <source>Move element down</source>
        <translation>Переместить элемент вниз</translation>
    </message>
    <message>
        <source>Up to end</source>
        <translation>До конца</translation>
    </message>
    <message>
        <source>New element addtion &apos;%1&apos; to page &apos;%2&apos; of dataview window &apos;%3&apos;</source>
        <translation>Добавление нового элемента &apos;%1&apos; на страницу &apos;%2&apos; окна представления данных &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Element &apos;%1&apos; removal from page &apos;%2&apos; of dataview window &apos;%3&apos;</source>
        <translation>Удаление элемента &apos;%1&apos; со страницы &apos;%2&apos; окна представления данных &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change element &apos;%1&apos; from page &apos;%2&apos; of dataview window &apos;%3&apos; list position from %4 to %5</source>
        <translation>Изменение позиции в списке элемента &apos;%1&apos; страницы &apos;%2&apos; окна представления данных &apos;%3&apos; с %4 на %5</translation>
    </message>
    <message>
        <source>Change visual element title from &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Изменение заголовка визуального элемента с &apos;%1&apos; на &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change visual element &apos;%1&apos; row from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение строки визуального элемента &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change visual element &apos;%1&apos; column from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение столбца визуального элемента &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change visual element &apos;%1&apos; row span from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение высоты в строках визуального элемента &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change visual element &apos;%1&apos; column span from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение ширины в столбцах визуального элемента &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>HLDataviewLayoutElementsModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестный</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Строка</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Столбец</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
</context>
<context>
    <name>HLDataviewPageConfigWidget</name>
    <message>
        <source>Page &quot;%1&quot; parameters</source>
        <translation>Параметры страницы &quot;%1&quot;</translation>
    </message>
    <message>
        <source>page &quot;%1&quot; background</source>
        <translation>фона страницы &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Visual Elements</source>
        <translation>Визуальные элементы</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Внешний вид</translation>
    </message>
</context>
<context>
    <name>HLDataviewPagesListConfigWidget</name>
    <message>
        <source>New page addition to dataview window &apos;%1&apos;</source>
        <translation>Добавление новой страницы в окно представления данных &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Page &apos;%1&apos; removal from dataview window &apos;%2&apos;</source>
        <translation>Удаление страницы &apos;%1&apos; из окна представления данных &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change page &apos;%1&apos; list position from %2 to %3</source>
        <translation>Изменение позиции страницы &apos;%1&apos; в списке с %2 на %3</translation>
    </message>
    <message>
        <source>Change page of dataview window &apos;%1&apos; title from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение заголовка страницы окна представления данных &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Add page</source>
        <translation>Добавить страницу</translation>
    </message>
    <message>
        <source>Remove page</source>
        <translation>Удалить страницу</translation>
    </message>
    <message>
        <source>Move page up</source>
        <translation>Переместить страницу вверх</translation>
    </message>
    <message>
        <source>Move page down</source>
        <translation>Переместить страницу вниз</translation>
    </message>
    <message>
        <source>Pages of window &quot;%1&quot;</source>
        <translation>Страницы окна &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>HLDataviewPagesModel</name>
    <message>
        <source>Title</source>
        <translation>Заголовок</translation>
    </message>
</context>
<context>
    <name>HLDataviewStorageManualWriteCtrl</name>
    <message>
        <source>Ctrl+Shift+W</source>
        <translation>Ctrl+Shift+W</translation>
    </message>
    <message>
        <source>Storage Writing</source>
        <translation>Запись в хранилище</translation>
    </message>
</context>
<context>
    <name>HLDataviewWindowPositionConfigWidget</name>
    <message>
        <source>Screen number</source>
        <translation>Номер экрана</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Horizontal offset</source>
        <translation>Смещение по горизонтали</translation>
    </message>
    <message>
        <source>Vertical offset</source>
        <translation>Смещение по вертикали</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Высота</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Обычный</translation>
    </message>
    <message>
        <source>Maximized</source>
        <translation>Развёрнутый</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>Полноэкранный</translation>
    </message>
    <message>
        <source>Position of window &quot;%1&quot;</source>
        <translation>Положение окна &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>HLDataviewWindowsListConfigWidget</name>
    <message>
        <source>New dataview window addition</source>
        <translation>Добавление нового окна представления данных</translation>
    </message>
    <message>
        <source>Dataview window &apos;%1&apos; removal</source>
        <translation>Удаление окна представления данных &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change window &apos;%1&apos; list position from %2 to %3</source>
        <translation>Изменение позиции окна &apos;%1&apos; в списке с %2 на %3</translation>
    </message>
    <message>
        <source>Change dataview window title from &apos;%1&apos; to %2</source>
        <translation>Изменение заголовка окна представления данных с &apos;%1&apos; на %2</translation>
    </message>
    <message>
        <source>Change dataview window &apos;%1&apos; position</source>
        <translation>Изменение положения окна представления данных &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Remove window</source>
        <translation>Удалить окно</translation>
    </message>
    <message>
        <source>Add window</source>
        <translation>Добавить окно</translation>
    </message>
    <message>
        <source>Move window up</source>
        <translation>Переместить окно вверх</translation>
    </message>
    <message>
        <source>Move window down</source>
        <translation>Переместить окно вниз</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Окна</translation>
    </message>
</context>
<context>
    <name>HLDataviewWindowsModel</name>
    <message>
        <source>Title</source>
        <translation>Заголовок</translation>
    </message>
</context>
<context>
    <name>HLDbPercUnitConfigWidget</name>
    <message>
        <source>Unit</source>
        <translation>Единица</translation>
    </message>
    <message>
        <source>Maximum Value</source>
        <translation>Максимальное значение</translation>
    </message>
    <message>
        <source>Minimum Value</source>
        <translation>Минимальное значение</translation>
    </message>
</context>
<context>
    <name>HLDevAdcHWTareTask</name>
    <message>
        <source>Tare signal set</source>
        <translation>Установка сигнала тарировки</translation>
    </message>
    <message>
        <source>Set tare signals corresponded to point &apos;%1&apos;</source>
        <translation>Установите сигналы тарировки, соответствующие точке &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot tare ADC. Point &apos;%1&apos;, operation &apos;%2&apos;</source>
        <translation>Не удалось выполнить тарировку АЦП. Точка &apos;%1&apos;, операция &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>HLDevAdcHwTareChannelsModel</name>
    <message>
        <source>En</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
</context>
<context>
    <name>HLDevAdcHwTareDialog</name>
    <message>
        <source>Open device</source>
        <translation>Открытие устройства</translation>
    </message>
    <message>
        <source>Hardware tare ADC channels</source>
        <translation>Аппаратная тарировка каналов АЦП</translation>
    </message>
    <message>
        <source>Hardware ADC channels tare</source>
        <translation>Аппаратная тарировка каналов АЦП</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Tare operations execute</source>
        <translation>Выполнить операции тарировки</translation>
    </message>
    <message>
        <source>Tare execution results</source>
        <translation>Результаты тарировки</translation>
    </message>
    <message>
        <source>Tare failed for channels (check tare signal connection and value!)</source>
        <translation>Тарировка не выполнена для каналов (проверьте подключение и величину сигнала тарировки!)</translation>
    </message>
    <message>
        <source>Tare done successfully for all channels</source>
        <translation>Тарировка успешно выполнена для всех каналов</translation>
    </message>
    <message>
        <source>Tare done for channels</source>
        <translation>Тарировка выполнена для каналов</translation>
    </message>
    <message>
        <source>Tare done successfully only for part of channels</source>
        <translation>Тарировка успешно выполнена только для части каналов</translation>
    </message>
    <message>
        <source>Tare failed for all channels</source>
        <translation>Тарировка не выполнена ни для одного канала</translation>
    </message>
</context>
<context>
    <name>HLDevAdcHwTareOpsConfigWidget</name>
    <message>
        <source>Tare Points Operations</source>
        <translation>Операции точек тарировки</translation>
    </message>
</context>
<context>
    <name>HLDevAdcHwTarePanel</name>
    <message>
        <source>Hardware Tare</source>
        <translation>Аппаратная тарировка</translation>
    </message>
</context>
<context>
    <name>HLDevChannelConfigParamCustomName</name>
    <message>
        <source>Custom name</source>
        <translation>Пользовательское имя</translation>
    </message>
</context>
<context>
    <name>HLDevChannelConfigParamEnabled</name>
    <message>
        <source>En</source>
        <translation>Вкл</translation>
    </message>
</context>
<context>
    <name>HLDevChannelConfigParamOrigName</name>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
</context>
<context>
    <name>HLDevChannelConfigParamRange</name>
    <message>
        <source>Range</source>
        <translation>Диапазон</translation>
    </message>
</context>
<context>
    <name>HLDevChannelOpEnable</name>
    <message>
        <source>%1 device &apos;%2&apos; channel &apos;%3&apos;</source>
        <translation>%1 канала &apos;%3&apos; устройства &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>HLDevChannelOpRename</name>
    <message>
        <source>Set custom name &apos;%1&apos; for device &apos;%2&apos; channel &apos;%3&apos;</source>
        <translation>Установка пользовательского имени &apos;%1&apos; для канала &apos;%3&apos; устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Reset custom name &apos;%1&apos; for device &apos;%2&apos; channel &apos;%3&apos;</source>
        <translation>Сброс пользовательского имени &apos;%1&apos; для канала &apos;%3&apos; устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Rename device &apos;%1&apos; channel &apos;%2&apos; from &apos;%3&apos; to &apos;%4&apos;</source>
        <translation>Переименование канала &apos;%2&apos; устройства &apos;%1&apos; с &apos;%3&apos; на &apos;%4&apos;</translation>
    </message>
</context>
<context>
    <name>HLDevChannelOpSetRange</name>
    <message>
        <source>Change device &apos;%1&apos; channel &apos;%2&apos; range</source>
        <translation>Изменение диапазона канала &apos;%2&apos; устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLDevChannelsConfigModel</name>
    <message>
        <source>Counter channel name</source>
        <translation>Имя счётного канала</translation>
    </message>
</context>
<context>
    <name>HLDevCheckConnectionTask</name>
    <message>
        <source>Check device connection</source>
        <translation>Проверка подключения устройства</translation>
    </message>
    <message>
        <source>Cannot open specified device</source>
        <translation>Не удалось открыть указанное устройство</translation>
    </message>
</context>
<context>
    <name>HLDevOpenTask</name>
    <message>
        <source>Cannot open specified device</source>
        <translation>Не удалось открыть указанное устройство</translation>
    </message>
    <message>
        <source>Cannot configure device</source>
        <translation>Не удалось настроить устройство</translation>
    </message>
</context>
<context>
    <name>HLDevRecvDataSource</name>
    <message>
        <source>Data receive error for device &apos;%1&apos;</source>
        <translation>Ошибка приёма данных от устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLDeviceConBaseModel</name>
    <message>
        <source>Devices tree</source>
        <translation>Дерево устройств</translation>
    </message>
    <message>
        <source>Device is present in configuration</source>
        <translation>Устройство есть в конфигурации</translation>
    </message>
    <message>
        <source>Device reference mismatch in configuration</source>
        <translation>Ссылка на устройство в конфигурации не совпадает</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Ошибка подключения</translation>
    </message>
    <message>
        <source>Detected devices</source>
        <translation>Обнаруженные устройства</translation>
    </message>
    <message>
        <source>The same device as %1 (serial %2), found over another interface</source>
        <translation>То же устройство, что и %1 (серийный номер %2), найденное через другой интерфейс</translation>
    </message>
    <message>
        <source>%1 (same device as %2)</source>
        <translation>%1 (то же устройство, что и %2)</translation>
    </message>
</context>
<context>
    <name>HLDeviceConfigStateModel</name>
    <message>
        <source>Devices tree</source>
        <translation>Дерево устройств</translation>
    </message>
    <message>
        <source>More than one device correspond to this config record</source>
        <translation>Этой записи конфигурации соответствует более одного устройства</translation>
    </message>
    <message>
        <source>Device not detected</source>
        <translation>Устройство не обнаружено</translation>
    </message>
    <message>
        <source>Detected device is not compatible with configuration</source>
        <translation>Обнаруженное устройство не соответствует конфигурации</translation>
    </message>
</context>
<context>
    <name>HLDeviceConfigTransfStatsWidget</name>
    <message>
        <source>Receive speed</source>
        <translation>Скорость приёма</translation>
    </message>
    <message>
        <source>Transmit speed</source>
        <translation>Скорость передачи</translation>
    </message>
</context>
<context>
    <name>HLDeviceConfigWidget</name>
    <message>
        <source>Change device &apos;%1&apos; discrete input frequency from %2 to %3 %4</source>
        <translation>Изменение частоты дискретных входов устройства &apos;%1&apos; с %2 на %3 %4</translation>
    </message>
</context>
<context>
    <name>HLDeviceFrameReqTask</name>
    <message>
        <source>Frame request programmaticaly generation error for device &apos;%1&apos;</source>
        <translation>Ошибка программной генерации запроса кадра для устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLDeviceListSyncChangeRefDialog</name>
    <message>
        <source>Device reference change</source>
        <translation>Изменение ссылки на устройство</translation>
    </message>
</context>
<context>
    <name>HLDeviceListSyncDialog</name>
    <message>
        <source>Parent device is not present in current configuration!</source>
        <translation>Родительского устройства нет в текущей конфигурации!</translation>
    </message>
    <message>
        <source>Add parent device to configuration?</source>
        <translation>Добавить родительское устройство в конфигурацию?</translation>
    </message>
    <message>
        <source>Device reference change</source>
        <translation>Изменение ссылки на устройство</translation>
    </message>
    <message>
        <source>Remove all selected devices and all associated parameters from current configuration?</source>
        <translation>Удалить все выбранные устройства и все связанные с ними параметры из текущей конфигурации?</translation>
    </message>
    <message>
        <source>Remove all not detected devices and all associated parameters from current configuration?</source>
        <translation>Удалить все необнаруженные устройства и все связанные с ними параметры из текущей конфигурации?</translation>
    </message>
    <message>
        <source>Devices removal</source>
        <translation>Удаление устройств</translation>
    </message>
    <message>
        <source>Device List Synchronization</source>
        <translation>Синхронизация списка устройств</translation>
    </message>
    <message>
        <source>Devices from configuration</source>
        <translation>Устройства из конфигурации</translation>
    </message>
    <message>
        <source>Detected devices</source>
        <translation>Обнаруженные устройства</translation>
    </message>
    <message>
        <source>Device info</source>
        <translation>Сведения об устройстве</translation>
    </message>
    <message>
        <source>Add checked detected devices</source>
        <translation>Добавить отмеченные обнаруженные устройства</translation>
    </message>
    <message>
        <source>Change device reference...</source>
        <translation>Изменить ссылку на устройство...</translation>
    </message>
    <message>
        <source>Change device reference</source>
        <translation>Изменить ссылку на устройство</translation>
    </message>
    <message>
        <source>Remove Selected Devices</source>
        <translation>Удалить выбранные устройства</translation>
    </message>
    <message>
        <source>Refresh connected device list</source>
        <translation>Обновить список подключённых устройств</translation>
    </message>
    <message>
        <source>Remove all not detected devices</source>
        <translation>Удалить все необнаруженные устройства</translation>
    </message>
    <message>
        <source>Device Interface Settings...</source>
        <translation>Настройки интерфейса устройства...</translation>
    </message>
</context>
<context>
    <name>HLDeviceManualAddDialog</name>
    <message>
        <source>Manual device addition</source>
        <translation>Ручное добавление устройства</translation>
    </message>
    <message>
        <source>Check connection</source>
        <translation>Проверить связь</translation>
    </message>
    <message>
        <source>Interface Settings...</source>
        <translation>Настройки интерфейса...</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Серия</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Connection check done successfully!</source>
        <translation>Проверка связи выполнена успешно!</translation>
    </message>
</context>
<context>
    <name>HLDeviceManualAddStdWidget</name>
    <message>
        <source>Serial Number</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Тип устройства</translation>
    </message>
</context>
<context>
    <name>HLDeviceOutGenAsyncDout</name>
    <message>
        <source>Asyncronous discrete output error for device &apos;%1&apos;</source>
        <translation>Ошибка асинхронного дискретного вывода устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLDeviceOutSyncStartWait</name>
    <message>
        <source>Wait start output signals generation from external source error for device &apos;%1&apos;</source>
        <translation>Ошибка ожидания запуска генерации выходных сигналов от внешнего источника для устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLDevicePlugin</name>
    <message>
        <source>mbxd Service</source>
        <translation>Служба mbxd</translation>
    </message>
    <message>
        <source>MBX Crate</source>
        <translation>Крейт MBX</translation>
    </message>
</context>
<context>
    <name>HLDeviceStdClasses</name>
    <message>
        <source>External Module</source>
        <translation>Внешний модуль</translation>
    </message>
    <message>
        <source>MBX Crate</source>
        <translation>Крейт MBX</translation>
    </message>
    <message>
        <source>mbxd Service</source>
        <translation>Служба mbxd</translation>
    </message>
    <message>
        <source>MBX Module</source>
        <translation>Модуль MBX</translation>
    </message>
    <message>
        <source>PCI/PCI-Express Board</source>
        <translation>Плата PCI/PCI-Express</translation>
    </message>
</context>
<context>
    <name>HLDeviceStdInfoWidget</name>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Серийный номер</translation>
    </message>
</context>
<context>
    <name>HLDevicesConfigModel</name>
    <message>
        <source>Devices tree</source>
        <translation>Дерево устройств</translation>
    </message>
    <message>
        <source>Custom name</source>
        <translation>Пользовательское имя</translation>
    </message>
</context>
<context>
    <name>HLDevicesConfigPanel</name>
    <message>
        <source>Add Device</source>
        <translation>Добавить устройство</translation>
    </message>
    <message>
        <source>Remove Device</source>
        <translation>Удалить устройство</translation>
    </message>
    <message>
        <source>Change device reference</source>
        <translation>Изменить ссылку на устройство</translation>
    </message>
    <message>
        <source>De&amp;vice List Synchronization...</source>
        <translation>Синхронизация &amp;списка устройств...</translation>
    </message>
    <message>
        <source>Configured Devices List</source>
        <translation>Список сконфигурированных устройств</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
</context>
<context>
    <name>HLDevicesConfigPanelBase</name>
    <message>
        <source>Add device &apos;%1&apos;</source>
        <translation>Добавление устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; reference config&apos;</source>
        <translation>Изменение ссылки на устройство &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device reference from &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Изменение ссылки на устройство с &apos;%1&apos; на &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Remove device &apos;%1&apos;</source>
        <translation>Удаление устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>device &apos;%1&apos;</source>
        <translation>для устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>custom name</source>
        <translation>пользовательского имени</translation>
    </message>
</context>
<context>
    <name>HLDictionariesConfigPanel</name>
    <message>
        <source>Transducer types</source>
        <translation>Типы датчиков</translation>
    </message>
    <message>
        <source>Transducers</source>
        <translation>Датчики</translation>
    </message>
</context>
<context>
    <name>HLDigOutChannelConfigOpChAsyncInRef</name>
    <message>
        <source>device &apos;%1&apos; channel &apos;%2&apos; asyncronous output source</source>
        <translation>источника асинхронного вывода канала &apos;%2&apos; устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLDigOutChannelConfigOpSetInitAsyncVal</name>
    <message>
        <source>Change device &apos;%1&apos; channel &apos;%2&apos; initial asynchronous value</source>
        <translation>Изменение начального асинхронного значения канала &apos;%2&apos; устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLDigOutChannelsConfigModel</name>
    <message>
        <source>Init value</source>
        <translation>Начальное значение</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>Сигнал</translation>
    </message>
    <message>
        <source>Source channel</source>
        <translation>Канал-источник</translation>
    </message>
</context>
<context>
    <name>HLDspErrors</name>
    <message>
        <source>Cannot prepare an FFT of %1 points with the window &apos;%2&apos;</source>
        <translation>Не удалось подготовить БПФ на %1 точек с окном &apos;%2&apos;</translation>
    </message>
    <message>
        <source>FFT frame holds %1 samples, %2 are needed</source>
        <translation>Кадр БПФ содержит отсчётов: %1, а нужно: %2</translation>
    </message>
    <message>
        <source>FFT computation failed (status %1)</source>
        <translation>Ошибка вычисления БПФ (состояние %1)</translation>
    </message>
</context>
<context>
    <name>HLErrorMsgBoxIndicator</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
</context>
<context>
    <name>HLErrors</name>
    <message>
        <source>Device already present in current configuration</source>
        <translation>Устройство уже есть в текущей конфигурации</translation>
    </message>
    <message>
        <source>Device parent not found in current configuration</source>
        <translation>Родительское устройство не найдено в текущей конфигурации</translation>
    </message>
    <message>
        <source>Parent device has not specified child slot</source>
        <translation>У родительского устройства нет указанного дочернего слота</translation>
    </message>
    <message>
        <source>New device has not enough slots for all child devices</source>
        <translation>У нового устройства недостаточно слотов для всех дочерних устройств</translation>
    </message>
    <message>
        <source>There is another channel in configuration with specified name</source>
        <translation>В конфигурации уже есть другой канал с указанным именем</translation>
    </message>
    <message>
        <source>There is another device on this tree level with specified name</source>
        <translation>На этом уровне дерева уже есть другое устройство с указанным именем</translation>
    </message>
    <message>
        <source>Invalid configuration format</source>
        <translation>Неверный формат конфигурации</translation>
    </message>
    <message>
        <source>Threre is already other device with same location in current configuration</source>
        <translation>В текущей конфигурации уже есть другое устройство с тем же расположением</translation>
    </message>
    <message>
        <source>Specified device not found in configuration</source>
        <translation>Указанное устройство не найдено в конфигурации</translation>
    </message>
    <message>
        <source>Specified channel not found in configuration</source>
        <translation>Указанный канал не найден в конфигурации</translation>
    </message>
    <message>
        <source>Specified object not found in configuration</source>
        <translation>Указанный объект не найден в конфигурации</translation>
    </message>
    <message>
        <source>Invalid time format type</source>
        <translation>Неверный тип формата времени</translation>
    </message>
    <message>
        <source>Specified visual element not found in configuration</source>
        <translation>Указанный визуальный элемент не найден в конфигурации</translation>
    </message>
    <message>
        <source>Specified axis not found in visual element configuration</source>
        <translation>Указанная ось не найдена в конфигурации визуального элемента</translation>
    </message>
    <message>
        <source>Specified channel not found in visual element configuration</source>
        <translation>Указанный канал не найден в конфигурации визуального элемента</translation>
    </message>
    <message>
        <source>Unuspported input data unit for converter %1</source>
        <translation>Неподдерживаемая единица входных данных для преобразователя %1</translation>
    </message>
    <message>
        <source>Specified calculated parameter is already append to process module</source>
        <translation>Указанный вычисляемый параметр уже добавлен в модуль обработки</translation>
    </message>
    <message>
        <source>Channel configuration already has data conversion function that must be first in the list</source>
        <translation>В конфигурации канала уже есть функция преобразования данных, которая должна быть первой в списке</translation>
    </message>
    <message>
        <source>Channel configuration already has data conversion function that must be last in the list</source>
        <translation>В конфигурации канала уже есть функция преобразования данных, которая должна быть последней в списке</translation>
    </message>
    <message>
        <source>Configuration object name must not be empty</source>
        <translation>Имя объекта конфигурации не должно быть пустым</translation>
    </message>
    <message>
        <source>There is another configuration object with same with specified name</source>
        <translation>Уже есть другой объект конфигурации с указанным именем</translation>
    </message>
    <message>
        <source>Specified object is already present in configuration</source>
        <translation>Указанный объект уже есть в конфигурации</translation>
    </message>
    <message>
        <source>Invalid configuration object identificator</source>
        <translation>Неверный идентификатор объекта конфигурации</translation>
    </message>
    <message>
        <source>Invalid configuration object position</source>
        <translation>Неверное положение объекта конфигурации</translation>
    </message>
    <message>
        <source>Directory &apos;%1&apos; is not empty</source>
        <translation>Каталог &apos;%1&apos; не пуст</translation>
    </message>
    <message>
        <source>Specified calculated parameter is not found in process module</source>
        <translation>Указанный вычисляемый параметр не найден в модуле обработки</translation>
    </message>
    <message>
        <source>Setpoint level custom name cannot be empty</source>
        <translation>Пользовательское имя уровня уставки не может быть пустым</translation>
    </message>
    <message>
        <source>Setpoint level with specified level is already present in process module</source>
        <translation>Уровень уставки с указанным уровнем уже есть в модуле обработки</translation>
    </message>
    <message>
        <source>Setpoint level with specified severity is already present in process module</source>
        <translation>Уровень уставки с указанной важностью уже есть в модуле обработки</translation>
    </message>
    <message>
        <source>Cannot create storage directory</source>
        <translation>Не удалось создать каталог хранилища</translation>
    </message>
    <message>
        <source>Cannot remove old storage data</source>
        <translation>Не удалось удалить старые данные хранилища</translation>
    </message>
    <message>
        <source>Cannot open file: %1</source>
        <translation>Не удалось открыть файл: %1</translation>
    </message>
    <message>
        <source>Cannot create file: %1</source>
        <translation>Не удалось создать файл: %1</translation>
    </message>
    <message>
        <source>Cannot write to file: %1</source>
        <translation>Не удалось записать в файл: %1</translation>
    </message>
    <message>
        <source>Cannot read from file: %1</source>
        <translation>Не удалось прочитать из файла: %1</translation>
    </message>
    <message>
        <source>Cannot move file from %1 to %2</source>
        <translation>Не удалось переместить файл из %1 в %2</translation>
    </message>
    <message>
        <source>Cannot create directory: %1</source>
        <translation>Не удалось создать каталог: %1</translation>
    </message>
    <message>
        <source>Cannot remove directory: %1</source>
        <translation>Не удалось удалить каталог: %1</translation>
    </message>
    <message>
        <source>Cannot change access position to %2 for file %1</source>
        <translation>Не удалось изменить позицию доступа на %2 для файла %1</translation>
    </message>
    <message>
        <source>Device is not support TEDS data access</source>
        <translation>Устройство не поддерживает доступ к данным TEDS</translation>
    </message>
    <message>
        <source>Invalid TEDS transducer identificator: manufacturer %1, model %2</source>
        <translation>Неверный идентификатор датчика TEDS: производитель %1, модель %2</translation>
    </message>
    <message>
        <source>Invalid TEDS transducer model: %1</source>
        <translation>Неверная модель датчика TEDS: %1</translation>
    </message>
    <message>
        <source>Specified device is not found</source>
        <translation>Указанное устройство не найдено</translation>
    </message>
    <message>
        <source>Cannot find network interface &apos;%1&apos;</source>
        <translation>Не удалось найти сетевой интерфейс &apos;%1&apos;</translation>
    </message>
    <message>
        <source>No valid ip address for network interface &apos;%1&apos;</source>
        <translation>Нет действительного IP-адреса у сетевого интерфейса &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot start listen UDP port %1</source>
        <translation>Не удалось начать прослушивание UDP-порта %1</translation>
    </message>
    <message>
        <source>Cannot join multicast group &apos;%1&apos;</source>
        <translation>Не удалось присоединиться к группе многоадресной рассылки &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Invalid acquisition rate for device &apos;%1&apos;</source>
        <translation>Недопустимая частота сбора данных для устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Data export format is not defined</source>
        <translation>Формат экспорта данных не задан</translation>
    </message>
    <message>
        <source>Data export frequency is not defined</source>
        <translation>Частота экспорта данных не задана</translation>
    </message>
    <message>
        <source>No channel selected for data export</source>
        <translation>Не выбран ни один канал для экспорта данных</translation>
    </message>
    <message>
        <source>Invalid data export time interval</source>
        <translation>Неверный интервал времени экспорта данных</translation>
    </message>
    <message>
        <source>Process module already holds the most parameters of this kind</source>
        <translation>Модуль обработки уже содержит наибольшее число параметров этого вида</translation>
    </message>
</context>
<context>
    <name>HLEventTextSelectorConfigWidget</name>
    <message>
        <source>Change %1 text variants event reference config</source>
        <translation>Изменение настройки событий вариантов текста %1</translation>
    </message>
    <message>
        <source>%1 default</source>
        <translation>%1 по умолчанию</translation>
    </message>
    <message>
        <source>%1 event &apos;%2&apos;</source>
        <translation>%1, событие &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
</context>
<context>
    <name>HLEventsSelectorConfigChannelModel</name>
    <message>
        <source>&lt;Default&gt;</source>
        <translation>&lt;По умолчанию&gt;</translation>
    </message>
</context>
<context>
    <name>HLEventsSelectorConfigWidget</name>
    <message>
        <source>Variant</source>
        <translation>Вариант</translation>
    </message>
    <message>
        <source>Events </source>
        <translation>События </translation>
    </message>
</context>
<context>
    <name>HLExecCtlConfigOpStopReqEvent</name>
    <message>
        <source>experiment execution stop request event</source>
        <translation>события запроса остановки эксперимента</translation>
    </message>
</context>
<context>
    <name>HLExecCtlConfigOpSysEvtRunEnable</name>
    <message>
        <source>%1 experiment session is running system event</source>
        <translation>%1 системного события «Идёт сеанс эксперимента»</translation>
    </message>
</context>
<context>
    <name>HLExecCtlConfigPanel</name>
    <message>
        <source>Stop experiment</source>
        <translation>Остановка эксперимента</translation>
    </message>
    <message>
        <source>Stop request event</source>
        <translation>Событие запроса остановки</translation>
    </message>
    <message>
        <source>System Events</source>
        <translation>Системные события</translation>
    </message>
    <message>
        <source>Experiment session is running</source>
        <translation>Идёт сеанс эксперимента</translation>
    </message>
</context>
<context>
    <name>HLExecDeviceCtx</name>
    <message>
        <source>Cannot configure device &apos;%1&apos;</source>
        <translation>Не удалось настроить устройство &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot open device &apos;%1&apos;</source>
        <translation>Не удалось открыть устройство &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot prestart ADC for device &apos;%1&apos;</source>
        <translation>Не удалось выполнить предварительный запуск АЦП устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot preload output signal for device &apos;%1&apos;</source>
        <translation>Не удалось предварительно загрузить выходной сигнал устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot start ADC data acquisition for device &apos;%1&apos;</source>
        <translation>Не удалось запустить сбор данных АЦП устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot start output signal generation for device &apos;%1&apos;</source>
        <translation>Не удалось запустить генерацию выходного сигнала устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot slave master synchromarks for device &apos;%1&apos;</source>
        <translation>Не удалось подчинить устройство &apos;%1&apos; ведущим синхрометкам</translation>
    </message>
    <message>
        <source>Cannot start master synchromarks for device &apos;%1&apos;</source>
        <translation>Не удалось запустить ведущие синхрометки устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot stop output signal generation for device &apos;%1&apos;</source>
        <translation>Не удалось остановить генерацию выходного сигнала устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Output stop wait error for device &apos;%1&apos;</source>
        <translation>Ошибка ожидания остановки вывода устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cannot stop synchromarks for device &apos;%1&apos;</source>
        <translation>Не удалось остановить синхрометки устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLExecDeviceFwLoadInitModule</name>
    <message>
        <source>Cannot load device &apos;%1&apos; %2 firmware</source>
        <translation>Не удалось загрузить прошивку %2 устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLExecInitDevicesTask</name>
    <message>
        <source>Connot open device &apos;%1&apos;</source>
        <translation>Не удалось открыть устройство &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLFontConfigWidget</name>
    <message>
        <source>Font selection</source>
        <translation>Выбор шрифта</translation>
    </message>
</context>
<context>
    <name>HLFrameSelectorTimePeriodic</name>
    <message>
        <source>Frame selector &apos;%1&apos; gives no frames of channel &apos;%2&apos;: frame size %3, frame period %4 s</source>
        <translation>Селектор кадров &apos;%1&apos; не выдаёт кадров канала &apos;%2&apos;: размер кадра %3, период кадров %4 с</translation>
    </message>
</context>
<context>
    <name>HLFrameSelectorTimePeriodicConfigWidget</name>
    <message>
        <source>Frame selector &apos;%1&apos; frame duration change</source>
        <translation>Изменение длительности кадра селектора кадров &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Frame selector &apos;%1&apos; frame period change</source>
        <translation>Изменение периода кадров селектора кадров &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Frame duration</source>
        <translation>Длительность кадра</translation>
    </message>
    <message>
        <source>Frame period</source>
        <translation>Период кадров</translation>
    </message>
</context>
<context>
    <name>HLFrameSelectorTimePeriodicPlugin</name>
    <message>
        <source>Periodic Frame Sampling</source>
        <translation>Периодическая выборка кадров</translation>
    </message>
    <message>
        <source>Select frame from time signal one time per step period</source>
        <translation>Выбор кадра из временного сигнала один раз за период шага</translation>
    </message>
    <message>
        <source>Periodic Frame</source>
        <translation>Периодический кадр</translation>
    </message>
</context>
<context>
    <name>HLFrameSelectorsListModel</name>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Custom name</source>
        <translation>Пользовательское имя</translation>
    </message>
</context>
<context>
    <name>HLFrameSelectorsPanel</name>
    <message>
        <source>New frame selector &apos;%1&apos; addtion</source>
        <translation>Добавление нового селектора кадров &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Frame selector &apos;%1&apos; removal</source>
        <translation>Удаление селектора кадров &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Rename frame selector from &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Переименование селектора кадров с &apos;%1&apos; на &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change frame selector &apos;%1&apos; channels reference config</source>
        <translation>Изменение настройки ссылки на каналы селектора кадров &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Add New Frame Selector...</source>
        <translation>Добавить новый селектор кадров...</translation>
    </message>
    <message>
        <source>Remove Frame Selector</source>
        <translation>Удалить селектор кадров</translation>
    </message>
    <message>
        <source>Frame selectors</source>
        <translation>Селекторы кадров</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
</context>
<context>
    <name>HLGraphAppearConfigWidget</name>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Axes</source>
        <translation>Оси</translation>
    </message>
    <message>
        <source>Tracer</source>
        <translation>Трассер</translation>
    </message>
    <message>
        <source>Markers</source>
        <translation>Маркеры</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Измерения</translation>
    </message>
    <message>
        <source>%1 tracer</source>
        <translation>трассер %1</translation>
    </message>
    <message>
        <source>%1 markers</source>
        <translation>маркеры %1</translation>
    </message>
    <message>
        <source>%1 measurements</source>
        <translation>измерения %1</translation>
    </message>
</context>
<context>
    <name>HLGraphAxisAppearConfigWidget</name>
    <message>
        <source>Base Line</source>
        <translation>Базовая линия</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Сетка</translation>
    </message>
    <message>
        <source>Tick Label</source>
        <translation>Подписи делений</translation>
    </message>
    <message>
        <source>Ticks</source>
        <translation>Деления</translation>
    </message>
    <message>
        <source>Subticks</source>
        <translation>Промежуточные деления</translation>
    </message>
    <message>
        <source>%1 base line</source>
        <translation>базовая линия %1</translation>
    </message>
    <message>
        <source>%1 tick label</source>
        <translation>подписи делений %1</translation>
    </message>
    <message>
        <source>%1 ticks</source>
        <translation>деления %1</translation>
    </message>
    <message>
        <source>%1 subticks</source>
        <translation>промежуточные деления %1</translation>
    </message>
</context>
<context>
    <name>HLGraphAxisBaseLineAppearConfigWidget</name>
    <message>
        <source>%1 baseline</source>
        <translation>линия: %1</translation>
    </message>
    <message>
        <source>Line Style</source>
        <translation>Стиль линии</translation>
    </message>
</context>
<context>
    <name>HLGraphAxisGridAppearConfigWidget</name>
    <message>
        <source>Main grid</source>
        <translation>Основная сетка</translation>
    </message>
    <message>
        <source>Subgrid</source>
        <translation>Вспомогательная сетка</translation>
    </message>
    <message>
        <source>Zero Line</source>
        <translation>Нулевая линия</translation>
    </message>
    <message>
        <source>%2 %1 main grid display</source>
        <translation>%2 отображения основной сетки %1</translation>
    </message>
    <message>
        <source>%2 %1 subgrid display</source>
        <translation>%2 отображения вспомогательной сетки %1</translation>
    </message>
    <message>
        <source>%1 main grid</source>
        <translation>основная сетка %1</translation>
    </message>
    <message>
        <source>%1 subgrid</source>
        <translation>вспомогательная сетка %1</translation>
    </message>
    <message>
        <source>%1 zero line</source>
        <translation>нулевая линия %1</translation>
    </message>
</context>
<context>
    <name>HLGraphAxisScaleConfigWidget</name>
    <message>
        <source>%2 %1 autoscale</source>
        <translation>%2 автомасштаб %1</translation>
    </message>
    <message>
        <source>Change %1 scale maximum value from %2 to %3</source>
        <translation>Изменить максимальное значение шкалы %1 с %2 на %3</translation>
    </message>
    <message>
        <source>Change %1 scale minimum value from %2 to %3</source>
        <translation>Изменить минимальное значение шкалы %1 с %2 на %3</translation>
    </message>
    <message>
        <source>Autoscale</source>
        <translation>Автомасштаб</translation>
    </message>
    <message>
        <source>Maximum value</source>
        <translation>Максимальное значение</translation>
    </message>
    <message>
        <source>Minimum value</source>
        <translation>Минимальное значение</translation>
    </message>
</context>
<context>
    <name>HLGraphAxisTickLabelConfigWidget</name>
    <message>
        <source>Visible</source>
        <translation>Видимость</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Стиль текста</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>Сторона</translation>
    </message>
    <message>
        <source>Rotation</source>
        <translation>Поворот</translation>
    </message>
    <message>
        <source>%2 %1 display</source>
        <translation>%2 отображения: %1</translation>
    </message>
    <message>
        <source>Change %1 position from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение положения: %1, с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change %1 rotation from %2%4 to %3%4</source>
        <translation>Изменение поворота: %1, с %2%4 на %3%4</translation>
    </message>
</context>
<context>
    <name>HLGraphAxisTicksAppearConfigWidget</name>
    <message>
        <source>Visible</source>
        <translation>Видимость</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>Inner </source>
        <translation>Внутренняя </translation>
    </message>
    <message>
        <source>Outer</source>
        <translation>Внешняя</translation>
    </message>
    <message>
        <source>%2 %1 display</source>
        <translation>%2 отображения: %1</translation>
    </message>
    <message>
        <source>Change %1 inner length from %2 to %3</source>
        <translation>Изменение внутренней длины: %1, с %2 на %3</translation>
    </message>
    <message>
        <source>Change %1 outer length from %2 to %3</source>
        <translation>Изменение внешней длины: %1, с %2 на %3</translation>
    </message>
</context>
<context>
    <name>HLGraphBackgroundConfigWidget</name>
    <message>
        <source>Base Background</source>
        <translation>Основной фон</translation>
    </message>
    <message>
        <source>Axis Rect Background</source>
        <translation>Фон области осей</translation>
    </message>
    <message>
        <source>Storage enabled</source>
        <translation>Запись включена</translation>
    </message>
    <message>
        <source>Storage disabled</source>
        <translation>Запись отключена</translation>
    </message>
    <message>
        <source>%1 axis rect background on storage %2</source>
        <translation>фон области осей %1 при %2 записи</translation>
    </message>
    <message>
        <source>enabled</source>
        <translation>включённой</translation>
    </message>
    <message>
        <source>disabled</source>
        <translation>отключённой</translation>
    </message>
    <message>
        <source>%1 base background</source>
        <translation>основной фон %1</translation>
    </message>
</context>
<context>
    <name>HLGraphChannelConfigModel</name>
    <message>
        <source>Custom name</source>
        <translation>Пользовательское имя</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
</context>
<context>
    <name>HLGraphCursorAppearConfigWidget</name>
    <message>
        <source>Vertical line</source>
        <translation>Вертикальная линия</translation>
    </message>
    <message>
        <source>Values rect</source>
        <translation>Прямоугольник значений</translation>
    </message>
    <message>
        <source>%1 vertical line</source>
        <translation>вертикальная линия %1</translation>
    </message>
    <message>
        <source>%1 values rect</source>
        <translation>прямоугольник значений %1</translation>
    </message>
</context>
<context>
    <name>HLGraphCursorTraceConfigWidget</name>
    <message>
        <source>%1 visual element &apos;%2&apos; cursor values trace mode</source>
        <translation>%1 режим отслеживания значений курсора визуального элемента &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Cursor values trace group, id = %1</source>
        <translation>Группа отслеживания значений курсора, id = %1</translation>
    </message>
    <message>
        <source>Set visual element &apos;%1&apos; cursor values trace group to &apos;%2&apos;</source>
        <translation>Задать группу отслеживания значений курсора визуального элемента &apos;%1&apos;: &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Clear visual element &apos;%1&apos; cursor values trace group</source>
        <translation>Сбросить группу отслеживания значений курсора визуального элемента &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
</context>
<context>
    <name>HLGraphDataBreakConfigWidget</name>
    <message>
        <source>Line Style</source>
        <translation>Стиль линии</translation>
    </message>
    <message>
        <source>%1 data break indication line</source>
        <translation>линия индикации разрыва данных %1</translation>
    </message>
</context>
<context>
    <name>HLGraphGeneralAppearConfigWidget</name>
    <message>
        <source>Background</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>Data Break</source>
        <translation>Разрыв данных</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>Legend</source>
        <translation>Легенда</translation>
    </message>
    <message>
        <source>Data load indication</source>
        <translation>Индикация загрузки данных</translation>
    </message>
</context>
<context>
    <name>HLGraphLegendAppearConfigWidget</name>
    <message>
        <source>Visible</source>
        <translation>Видимость</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Стиль текста</translation>
    </message>
    <message>
        <source>Show last graph values</source>
        <translation>Последние значения</translation>
    </message>
    <message>
        <source>%2 %1 legend display</source>
        <translation>%2 отображения легенды %1</translation>
    </message>
    <message>
        <source>%2 %1 graph values display on legend</source>
        <translation>%2 отображения значений графика на легенде %1</translation>
    </message>
    <message>
        <source>%1 legend</source>
        <translation>легенда %1</translation>
    </message>
</context>
<context>
    <name>HLGraphLineAppearConfigWidget</name>
    <message>
        <source>%1 %2 ending decoration</source>
        <translation>оформление %2 конца: %1</translation>
    </message>
    <message>
        <source>upper</source>
        <translation>верхнего</translation>
    </message>
    <message>
        <source>lower</source>
        <translation>нижнего</translation>
    </message>
</context>
<context>
    <name>HLGraphLineEndingConfigDialog</name>
    <message>
        <source>Line Ending Decoration Parameters</source>
        <translation>Параметры оформления конца линии</translation>
    </message>
</context>
<context>
    <name>HLGraphLineEndingParamsWidget</name>
    <message>
        <source>Style</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ширина</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>Inverse</source>
        <translation>Инверсия</translation>
    </message>
    <message>
        <source>%1 style change from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение стиля %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%1 width change from %2 to %3</source>
        <translation>Изменение ширины %1 с %2 на %3</translation>
    </message>
    <message>
        <source>%1 length change from %2 to %3</source>
        <translation>Изменение длины %1 с %2 на %3</translation>
    </message>
    <message>
        <source>%2 %1 inversion</source>
        <translation>%2 инверсии: %1</translation>
    </message>
</context>
<context>
    <name>HLGraphLoadIndicationAppearConfigWidget</name>
    <message>
        <source>Visible</source>
        <translation>Видимость</translation>
    </message>
    <message>
        <source>Display delay</source>
        <translation>Задержка отображения</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Стиль текста</translation>
    </message>
    <message>
        <source>%2 %1 load indication display</source>
        <translation>%2 отображения индикации загрузки %1</translation>
    </message>
    <message>
        <source>Change %1 load indication display delay from %2 to %3 %4</source>
        <translation>Изменение задержки отображения индикации загрузки %1 с %2 на %3 %4</translation>
    </message>
    <message>
        <source>%1 load indication</source>
        <translation>индикация загрузки %1</translation>
    </message>
</context>
<context>
    <name>HLGraphMeasAppearConfigWidget</name>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Values rect</source>
        <translation>Прямоугольник значений</translation>
    </message>
    <message>
        <source>%1 connection line</source>
        <translation>соединительная линия %1</translation>
    </message>
    <message>
        <source>%1 values rect</source>
        <translation>прямоугольник значений %1</translation>
    </message>
</context>
<context>
    <name>HLGraphPlotLoadIndication</name>
    <message>
        <source>Load data....</source>
        <translation>Загрузка данных....</translation>
    </message>
</context>
<context>
    <name>HLGraphTitleAppearConfigWidget</name>
    <message>
        <source>Visible</source>
        <translation>Видимость</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Стиль текста</translation>
    </message>
    <message>
        <source>%2 %1 title display</source>
        <translation>%2 отображения заголовка %1</translation>
    </message>
    <message>
        <source>%1 title</source>
        <translation>заголовок %1</translation>
    </message>
</context>
<context>
    <name>HLGraphTitleConfigWidget</name>
    <message>
        <source>%1 title</source>
        <translation>заголовок %1</translation>
    </message>
</context>
<context>
    <name>HLGraphTraceGroupConfigWidget</name>
    <message>
        <source>Cursor values trace group &apos;%1&apos;</source>
        <translation>Группа отслеживания значений курсора &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Select trace group...</source>
        <translation>Выбрать группу отслеживания...</translation>
    </message>
    <message>
        <source>Reset Trace Group</source>
        <translation>Сбросить группу отслеживания</translation>
    </message>
</context>
<context>
    <name>HLGraphTraceGroupSelectionDialog</name>
    <message>
        <source>Cursor values trace group &apos;%1&apos; addition</source>
        <translation>Добавление группы отслеживания значений курсора &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Cursor values trace group &apos;%1&apos; removal</source>
        <translation>Удаление группы отслеживания значений курсора &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Rename cursor values trace group from &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Переименовать группу отслеживания значений курсора с &apos;%1&apos; на &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Trace group selection</source>
        <translation>Выбор группы отслеживания</translation>
    </message>
    <message>
        <source>Add group</source>
        <translation>Добавить группу</translation>
    </message>
    <message>
        <source>Remove group</source>
        <translation>Удалить группу</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Группы</translation>
    </message>
    <message>
        <source>Group information</source>
        <translation>Сведения о группе</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Time graphs of group</source>
        <translation>Временные графики группы</translation>
    </message>
    <message>
        <source>Trace Grup</source>
        <translation>Группа отслеживания</translation>
    </message>
    <message>
        <source>Trace Grup 1</source>
        <translation>Группа отслеживания 1</translation>
    </message>
</context>
<context>
    <name>HLGraphTraceGroupsModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
</context>
<context>
    <name>HLGraphTracePointAppearConfigDialog</name>
    <message>
        <source>Anchor point appearance parameters</source>
        <translation>Параметры вида точки привязки</translation>
    </message>
</context>
<context>
    <name>HLGraphTracePointAppearParamsWidget</name>
    <message>
        <source>Style</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Размер</translation>
    </message>
    <message>
        <source>%1 style change from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение стиля %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%1 size change from %2 to %3</source>
        <translation>Изменение размера %1 с %2 на %3</translation>
    </message>
</context>
<context>
    <name>HLGraphValueAxisConfigWidget</name>
    <message>
        <source>Change visual element &apos;%1&apos; value axis &apos;%2&apos; position type from &apos;%3&apos; to &apos;%4&apos;</source>
        <translation>Изменить расположение оси значений &apos;%2&apos; визуального элемента &apos;%1&apos; с &apos;%3&apos; на &apos;%4&apos;</translation>
    </message>
    <message>
        <source>%3 visual element &apos;%1&apos; value axis &apos;%2&apos; custom appearance</source>
        <translation>%3 собственное оформление оси значений &apos;%2&apos; визуального элемента &apos;%1&apos;</translation>
    </message>
    <message>
        <source>visual element &apos;%1&apos; value axis &apos;%2&apos;</source>
        <translation>оси значений &apos;%2&apos; визуального элемента &apos;%1&apos;</translation>
    </message>
    <message>
        <source>visual element &apos;%1&apos; axis &apos;%2&apos; values display format</source>
        <translation>формата отображения значений оси &apos;%2&apos; визуального элемента &apos;%1&apos;</translation>
    </message>
    <message>
        <source>visual element &apos;%1&apos; axis &apos;%2&apos; graph values</source>
        <translation>значений графиков оси &apos;%2&apos; визуального элемента &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Value Axis Config</source>
        <translation>Настройка оси значений</translation>
    </message>
    <message>
        <source>Value axis &apos;%1&apos; config</source>
        <translation>Настройка оси значений &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Расположение</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Шкала</translation>
    </message>
    <message>
        <source>Axis Values Format</source>
        <translation>Формат значений оси</translation>
    </message>
    <message>
        <source>Graphs Values Format</source>
        <translation>Формат значений графиков</translation>
    </message>
    <message>
        <source>Custom appearance</source>
        <translation>Собственное оформление</translation>
    </message>
</context>
<context>
    <name>HLGraphValuesRectAppearConfigWidget</name>
    <message>
        <source>Background</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Рамка</translation>
    </message>
    <message>
        <source>Anchor Point</source>
        <translation>Точка привязки</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Стиль текста</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>%1 background</source>
        <translation>фон %1</translation>
    </message>
    <message>
        <source>%1 border</source>
        <translation>рамка %1</translation>
    </message>
    <message>
        <source>%1 anchor point</source>
        <translation>точка привязки %1</translation>
    </message>
    <message>
        <source>%1 title</source>
        <translation>заголовок %1</translation>
    </message>
</context>
<context>
    <name>HLInputChannelRefConfigWidget</name>
    <message>
        <source>Configure...</source>
        <translation>Настроить...</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Не подключено</translation>
    </message>
</context>
<context>
    <name>HLInputConnectionConfigWidget</name>
    <message>
        <source>Input channels connection</source>
        <translation>Подключение входных каналов</translation>
    </message>
    <message>
        <source>Connected channels</source>
        <translation>Подключённые каналы</translation>
    </message>
</context>
<context>
    <name>HLInputSingleChRefConfigWidget</name>
    <message>
        <source>%1 channel change</source>
        <translation>Изменение канала %1</translation>
    </message>
</context>
<context>
    <name>HLMathWindowConfigWidget</name>
    <message>
        <source>Window Type</source>
        <translation>Тип окна</translation>
    </message>
</context>
<context>
    <name>HLNetworkInterfaceConfigDialog</name>
    <message>
        <source>Network Interface Selection</source>
        <translation>Выбор сетевого интерфейса</translation>
    </message>
    <message>
        <source>Selected Network Interface</source>
        <translation>Выбранный сетевой интерфейс</translation>
    </message>
    <message>
        <source>Network Interfaces</source>
        <translation>Сетевые интерфейсы</translation>
    </message>
</context>
<context>
    <name>HLNetworkInterfacesModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Identifier</source>
        <translation>Идентификатор</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC-адрес</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-адрес</translation>
    </message>
</context>
<context>
    <name>HLOpProgressIndication</name>
    <message>
        <source>%1:%2</source>
        <translation>%1:%2</translation>
    </message>
    <message>
        <source>Operation finished successfully</source>
        <translation>Операция успешно завершена</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Operation finished with error</source>
        <translation>Операция завершена с ошибкой</translation>
    </message>
</context>
<context>
    <name>HLOptionalBackgroundConfigWidget</name>
    <message>
        <source>%2 custom %1</source>
        <translation>%2 пользовательского %1</translation>
    </message>
</context>
<context>
    <name>HLOptionalTextAppearConfigWidget</name>
    <message>
        <source>%2 display %1</source>
        <translation>%2 отображение %1</translation>
    </message>
</context>
<context>
    <name>HLOptionalTextLineValueConfigWidget</name>
    <message>
        <source>%2 %1</source>
        <translation>%2 %1</translation>
    </message>
</context>
<context>
    <name>HLOptionalValueConfigSubOpSetValue</name>
    <message>
        <source>Change %1 value from %2 to %3 %4</source>
        <translation>Изменение значения %1 с %2 на %3 %4</translation>
    </message>
</context>
<context>
    <name>HLOutChannelConfigOpSetSignal</name>
    <message>
        <source>Change device &apos;%1&apos; channel &apos;%2&apos; signal parameters</source>
        <translation>Изменение параметров сигнала канала &apos;%2&apos; устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLOutGenerator</name>
    <message>
        <source>Output signal generation error for device &apos;%1&apos;</source>
        <translation>Ошибка генерации выходного сигнала устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLPenConfigDialog</name>
    <message>
        <source>Pen parameters configuration</source>
        <translation>Настройка параметров пера</translation>
    </message>
</context>
<context>
    <name>HLPenConfigParamsWidget</name>
    <message>
        <source>%1 color change</source>
        <translation>Изменение цвета %1</translation>
    </message>
    <message>
        <source>%1 style change from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение стиля %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%1 width change from %2 to %3</source>
        <translation>Изменение толщины %1 с %2 на %3</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Стиль</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Толщина</translation>
    </message>
</context>
<context>
    <name>HLPointTimeConfigWidget</name>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Точки</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleACDCConfigParamACPeakPlugin</name>
    <message>
        <source>AC (Peak)</source>
        <translation>Переменная (пик)</translation>
    </message>
    <message>
        <source>Maximum signal value deviation from constant component</source>
        <translation>Наибольшее отклонение значения сигнала от постоянной составляющей</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleACDCConfigParamACPlugin</name>
    <message>
        <source>AC (RMS)</source>
        <translation>Переменная (СКЗ)</translation>
    </message>
    <message>
        <source>RMS of alternating signal component</source>
        <translation>СКЗ переменной составляющей сигнала</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleACDCConfigParamDCPlugin</name>
    <message>
        <source>DC</source>
        <translation>Постоянная</translation>
    </message>
    <message>
        <source>Value of constant signal component</source>
        <translation>Значение постоянной составляющей сигнала</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleACDCConfigParamPulseFactorPeakPlugin</name>
    <message>
        <source>Pulsation Factor (Peak)</source>
        <translation>Коэффициент пульсаций (пик)</translation>
    </message>
    <message>
        <source>Ratio of maximum alternating signal component value to constant component</source>
        <translation>Отношение наибольшего значения переменной составляющей сигнала к постоянной составляющей</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleACDCConfigParamPulseFactorPlugin</name>
    <message>
        <source>Pulsation Factor (RMS)</source>
        <translation>Коэффициент пульсаций (СКЗ)</translation>
    </message>
    <message>
        <source>Ratio of rms of alternating signal component to constant component</source>
        <translation>Отношение СКЗ переменной составляющей сигнала к постоянной составляющей</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleACDCGenConfigWidget</name>
    <message>
        <source>General module configuration</source>
        <translation>Общие настройки модуля</translation>
    </message>
    <message>
        <source>Change process module &apos;%1&apos; window from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение окна модуля обработки &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleACDCPlugin</name>
    <message>
        <source>AC/DC</source>
        <translation>AC/DC</translation>
    </message>
    <message>
        <source>Module extracts constant (DC) and alternating (AC) components from analogue signal frame.</source>
        <translation>Модуль выделяет постоянную (DC) и переменную (AC) составляющие из кадра аналогового сигнала.</translation>
    </message>
    <message>
        <source>Module can also calculate based on AC to DC ratio parametrs such as pulsation factor.</source>
        <translation>Модуль также может рассчитывать параметры на основе отношения AC к DC, например коэффициент пульсаций.</translation>
    </message>
    <message>
        <source>Windows function is used for smoothing leakages in accaunt of noninteger number of sampled alternating signal periods.</source>
        <translation>Оконная функция применяется для сглаживания растекания спектра из-за нецелого числа периодов переменного сигнала в выборке.</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleAnalogToDiscreteChannelsConfigModel</name>
    <message>
        <source>Init Value</source>
        <translation>Начальное значение</translation>
    </message>
    <message>
        <source>Lower Threshold</source>
        <translation>Нижний порог</translation>
    </message>
    <message>
        <source>Upper Threshold</source>
        <translation>Верхний порог</translation>
    </message>
    <message>
        <source>Change process module &apos;%1&apos; input channel &apos;%2&apos; init value from %3 to %4</source>
        <translation>Изменение начального значения входного канала &apos;%2&apos; модуля обработки &apos;%1&apos; с %3 на %4</translation>
    </message>
    <message>
        <source>Change process module &apos;%1&apos; input channel &apos;%2&apos; lower threshold from %3 to %4 %5</source>
        <translation>Изменение нижнего порога входного канала &apos;%2&apos; модуля обработки &apos;%1&apos; с %3 на %4 %5</translation>
    </message>
    <message>
        <source>Change process module &apos;%1&apos; input channel &apos;%2&apos; upper threshold from %3 to %4 %5</source>
        <translation>Изменение верхнего порога входного канала &apos;%2&apos; модуля обработки &apos;%1&apos; с %3 на %4 %5</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleAnalogToDiscreteChannelsConfigWidget</name>
    <message>
        <source>Input channels connection</source>
        <translation>Подключение входных каналов</translation>
    </message>
    <message>
        <source>Connected channels</source>
        <translation>Подключённые каналы</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleAnalogToDiscreteParamConfigPlugin</name>
    <message>
        <source>Discrete</source>
        <translation>Дискретный</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleAnalogToDiscretePlugin</name>
    <message>
        <source>Analog to discrete</source>
        <translation>Аналоговый в дискретный</translation>
    </message>
    <message>
        <source>Converts analog date to discrete using two thresholds</source>
        <translation>Преобразует аналоговые данные в дискретные по двум порогам</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleAvgPlugin</name>
    <message>
        <source>Average</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>Calculates average of signal frame points.</source>
        <translation>Вычисляет среднее по точкам кадра сигнала.</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleCalcParamConfigChangeDialog</name>
    <message>
        <source>Parameter &apos;%1&apos; configuration</source>
        <translation>Настройка параметра &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Invalid calculation parameter configuration</source>
        <translation>Недопустимая настройка вычисляемого параметра</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleCalcParamsAddNewDialog</name>
    <message>
        <source>Calculated Parameter Addition</source>
        <translation>Добавление вычисляемого параметра</translation>
    </message>
    <message>
        <source>Calculated Parameters</source>
        <translation>Вычисляемые параметры</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleCalcParamsConfigWidget</name>
    <message>
        <source>Add Parameter...</source>
        <translation>Добавить параметр...</translation>
    </message>
    <message>
        <source>Remove Parameter</source>
        <translation>Удалить параметр</translation>
    </message>
    <message>
        <source>Configure Paremeter...</source>
        <translation>Настроить параметр...</translation>
    </message>
    <message>
        <source>Calculated Parameters</source>
        <translation>Вычисляемые параметры</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleCalcParamsModel</name>
    <message>
        <source>Addition process module &apos;%1&apos; parameter &apos;%2&apos;</source>
        <translation>Добавление параметра &apos;%2&apos; модуля обработки &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Remove process module &apos;%1&apos; parameter &apos;%2&apos;</source>
        <translation>Удаление параметра &apos;%2&apos; модуля обработки &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change process module &apos;%1&apos; parameter &apos;%2&apos; configuration from &apos;%3&apos; to &apos;%4&apos;</source>
        <translation>Изменение настройки параметра &apos;%2&apos; модуля обработки &apos;%1&apos; с &apos;%3&apos; на &apos;%4&apos;</translation>
    </message>
    <message>
        <source>%1 process module &apos;%2&apos; paremeter &apos;%3&apos; calculation</source>
        <translation>%1 расчёта параметра &apos;%3&apos; модуля обработки &apos;%2&apos;</translation>
    </message>
    <message>
        <source>En</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleCountingChannelsConfigWidget</name>
    <message>
        <source>Input channels connection</source>
        <translation>Подключение входных каналов</translation>
    </message>
    <message>
        <source>Connected channels</source>
        <translation>Подключённые каналы</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleDiscreteEventConfigEventTypes</name>
    <message>
        <source>Discrete signal edge</source>
        <translation>Перепад дискретного сигнала</translation>
    </message>
    <message>
        <source>Discrete signal level</source>
        <translation>Уровень дискретного сигнала</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleDiscreteEventConfigParamBothEdgesPlugin</name>
    <message>
        <source>Both edges</source>
        <translation>Оба фронта</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleDiscreteEventConfigParamFallPlugin</name>
    <message>
        <source>Fall edge</source>
        <translation>Задний фронт</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleDiscreteEventConfigParamHighPlugin</name>
    <message>
        <source>High level</source>
        <translation>Высокий уровень</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleDiscreteEventConfigParamLowPlugin</name>
    <message>
        <source>Low level</source>
        <translation>Низкий уровень</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleDiscreteEventConfigParamRisePlugin</name>
    <message>
        <source>Rise edge</source>
        <translation>Передний фронт</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleDiscreteEventPlugin</name>
    <message>
        <source>Discrete Data Event</source>
        <translation>Событие по дискретным данным</translation>
    </message>
    <message>
        <source>Generates event based on edges or levels of discrete channels.</source>
        <translation>Формирует события по перепадам или уровням дискретных каналов.</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleEventCounterChInst</name>
    <message>
        <source>Event counter &apos;%1&apos; gives no counter of channel &apos;%2&apos;: update interval %3 s is shorter than 1e-11 s</source>
        <translation>Счётчик событий «%1» не считает канал «%2»: интервал обновления %3 с короче 1e-11 с</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleEventCounterChannelsConfigModel</name>
    <message>
        <source>Change process module &apos;%1&apos; input channel &apos;%2&apos; detection edge type &apos;%3&apos; to &apos;%4&apos;</source>
        <translation>Изменение типа фронта входного канала &apos;%2&apos; модуля обработки &apos;%1&apos; с &apos;%3&apos; на &apos;%4&apos;</translation>
    </message>
    <message>
        <source>Initial Value</source>
        <translation>Начальное значение</translation>
    </message>
    <message>
        <source>Change process module &apos;%1&apos; input channel &apos;%2&apos; initial value from %3 to %4 %5</source>
        <translation>Изменение начального значения входного канала &apos;%2&apos; модуля обработки &apos;%1&apos; с %3 на %4 %5</translation>
    </message>
    <message>
        <source>Detect Edge</source>
        <translation>Фронт</translation>
    </message>
    <message>
        <source>process module &apos;%1&apos; input channel &apos;%2&apos;</source>
        <translation>модуль обработки &apos;%1&apos;, входной канал &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Not Assigned</source>
        <translation>Не назначен</translation>
    </message>
    <message>
        <source>Direction channel</source>
        <translation>Канал направления</translation>
    </message>
    <message>
        <source>direction channel assignment</source>
        <translation>назначение канала направления</translation>
    </message>
    <message>
        <source>Reset channel</source>
        <translation>Канал сброса</translation>
    </message>
    <message>
        <source>reset channel assignment</source>
        <translation>назначение канала сброса</translation>
    </message>
    <message>
        <source>Count enable channel</source>
        <translation>Канал разрешения счёта</translation>
    </message>
    <message>
        <source>count enable channel assignment</source>
        <translation>назначение канала разрешения счёта</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleEventCounterParamConfigPlugin</name>
    <message>
        <source>Counter</source>
        <translation>Счётчик</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleEventCounterPlugin</name>
    <message>
        <source>Event counter</source>
        <translation>Счётчик событий</translation>
    </message>
    <message>
        <source>Calculates event count with conversion to analog data and optional reset and direction inputs</source>
        <translation>Считает события с преобразованием в аналоговые данные и необязательными входами сброса и направления</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleEventsPerIntervalChInst</name>
    <message>
        <source>Events per interval module &apos;%1&apos; gives no output for channel &apos;%2&apos;: interval %3 s is shorter than 1e-11 s</source>
        <translation>Модуль «События за интервал» «%1» не выдаёт данных канала «%2»: интервал %3 с короче 1e-11 с</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleEventsPerIntervalChannelsConfigModel</name>
    <message>
        <source>Increment Step</source>
        <translation>Шаг приращения</translation>
    </message>
    <message>
        <source>Change process module &apos;%1&apos; input channel &apos;%2&apos; increment step value from %3 to %4 %5</source>
        <translation>Изменение шага приращения входного канала &apos;%2&apos; модуля обработки &apos;%1&apos; с %3 на %4 %5</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleEventsPerIntervalParamConfigPlugin</name>
    <message>
        <source>Counter</source>
        <translation>Счётчик</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleEventsPerIntervalPlugin</name>
    <message>
        <source>Events per interval</source>
        <translation>События за интервал</translation>
    </message>
    <message>
        <source>Calculates event count per interval with conversion to analog data</source>
        <translation>Считает события за интервал с преобразованием в аналоговые данные</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFFT</name>
    <message>
        <source>Processing module &apos;%1&apos; gives no spectra of its inputs framed by %2 points</source>
        <translation>Модуль обработки &apos;%1&apos; не вычисляет спектры входов с кадрами по %2 точек</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFFTConfigParamSpectrumPlugin</name>
    <message>
        <source>Spectrum</source>
        <translation>Спектр</translation>
    </message>
    <message>
        <source>Amplitude and Phase spectrum of signal frame</source>
        <translation>Амплитудный и фазовый спектр кадра сигнала</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFFTConfigWidget</name>
    <message>
        <source>Change process module &apos;%1&apos; window from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение окна модуля обработки &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFFTGenConfigWidget</name>
    <message>
        <source>General module configuration</source>
        <translation>Общие настройки модуля</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFFTPlugin</name>
    <message>
        <source>Spectrum</source>
        <translation>Спектр</translation>
    </message>
    <message>
        <source>Module calculate signal amplitude and phase spectrum based on signal frame.</source>
        <translation>Модуль вычисляет амплитудный и фазовый спектр сигнала по кадру сигнала.</translation>
    </message>
    <message>
        <source>Windows function is used for smoothing leakages in accaunt of noninteger number of sampled alternating signal periods.</source>
        <translation>Оконная функция применяется для сглаживания растекания спектра из-за нецелого числа периодов переменного сигнала в выборке.</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFSMConfig</name>
    <message>
        <source>Default State</source>
        <translation>Состояние по умолчанию</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFSMConfigEventTypes</name>
    <message>
        <source>FSM state event</source>
        <translation>Событие состояния конечного автомата</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFSMConfigWidget</name>
    <message>
        <source>FSM State configuration</source>
        <translation>Настройка состояния автомата</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFSMPlugin</name>
    <message>
        <source>State Machine</source>
        <translation>Конечный автомат</translation>
    </message>
    <message>
        <source>State machine wich generate separate event on each state</source>
        <translation>Конечный автомат, формирующий отдельное событие для каждого состояния</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFSMStateConfig</name>
    <message>
        <source>&lt;State %1&gt;</source>
        <translation>&lt;Состояние %1&gt;</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFSMStateConfigWidget</name>
    <message>
        <source>Clear %1 timeout state</source>
        <translation>Сброс состояния по таймауту: %1</translation>
    </message>
    <message>
        <source>Change %1 timeout state to &apos;%2&apos;</source>
        <translation>Изменение состояния по таймауту: %1, новое &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 custom name</source>
        <translation>%1, пользовательское имя</translation>
    </message>
    <message>
        <source>%1 %2 state time</source>
        <translation>%1, %2 время состояния</translation>
    </message>
    <message>
        <source>maximum</source>
        <translation>максимальное</translation>
    </message>
    <message>
        <source>minimum</source>
        <translation>минимальное</translation>
    </message>
    <message>
        <source>State Name</source>
        <translation>Имя состояния</translation>
    </message>
    <message>
        <source>Minimum state time</source>
        <translation>Минимальное время состояния</translation>
    </message>
    <message>
        <source>Maximum state time</source>
        <translation>Максимальное время состояния</translation>
    </message>
    <message>
        <source>Timeout state</source>
        <translation>Состояние по таймауту</translation>
    </message>
    <message>
        <source>Clear Timeout  State</source>
        <translation>Сбросить состояние по таймауту</translation>
    </message>
    <message>
        <source>%1 state &apos;%2&apos;</source>
        <translation>%1, состояние &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 state</source>
        <translation>%1, состояние</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFSMStateListConfigWidget</name>
    <message>
        <source>Additon %1 new state</source>
        <translation>Добавление нового состояния: %1</translation>
    </message>
    <message>
        <source>Removal %1 state &apos;%2&apos;</source>
        <translation>Удаление состояния &apos;%2&apos;: %1</translation>
    </message>
    <message>
        <source>FSM States</source>
        <translation>Состояния автомата</translation>
    </message>
    <message>
        <source>Add State</source>
        <translation>Добавить состояние</translation>
    </message>
    <message>
        <source>Remove state</source>
        <translation>Удалить состояние</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFSMStatePlugin</name>
    <message>
        <source>FSM State</source>
        <translation>Состояние конечного автомата</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFSMTransitionsConfigModel</name>
    <message>
        <source>Event</source>
        <translation>Событие</translation>
    </message>
    <message>
        <source>Target State</source>
        <translation>Целевое состояние</translation>
    </message>
    <message>
        <source>&lt;Not set&gt;</source>
        <translation>&lt;Не задано&gt;</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleFSMTransitionsConfigWidget</name>
    <message>
        <source>Clear %1 transition &apos;%2&apos; target state</source>
        <translation>Сброс целевого состояния перехода &apos;%2&apos;: %1</translation>
    </message>
    <message>
        <source>Change %1 transition &apos;%2&apos; target state to &apos;%3&apos;</source>
        <translation>Изменение целевого состояния перехода &apos;%2&apos; на &apos;%3&apos;: %1</translation>
    </message>
    <message>
        <source>Change %1 transitions input events reference config</source>
        <translation>Изменение ссылки на входные события переходов: %1</translation>
    </message>
    <message>
        <source>Transitions</source>
        <translation>Переходы</translation>
    </message>
    <message>
        <source>Transition events</source>
        <translation>События переходов</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleIntervalParamConfigWidget</name>
    <message>
        <source>Change %1 output channels update interval from %2 to %3 %4</source>
        <translation>Изменение интервала обновления выходных каналов: %1, с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Change %1 output channels value increment step value from %2 to %3 %4</source>
        <translation>Изменение шага приращения значения выходных каналов: %1, с %2 на %3 %4</translation>
    </message>
    <message>
        <source>%1 output channels range</source>
        <translation>%1, диапазон выходных каналов</translation>
    </message>
    <message>
        <source>Update interval</source>
        <translation>Интервал обновления</translation>
    </message>
    <message>
        <source>Increment step</source>
        <translation>Шаг приращения</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleLinearTransfConfigParamPlugin</name>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Linear transformation result</source>
        <translation>Результат линейного преобразования</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleLinearTransfGenConfigWidget</name>
    <message>
        <source>Change process module &apos;%1&apos; K coefficient from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение коэффициента K модуля обработки &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change process module &apos;%1&apos; B coefficient from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение коэффициента B модуля обработки &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change process module &apos;%1&apos; K coefficient apply mode from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение способа применения коэффициента K модуля обработки &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>divisor</source>
        <translation>делитель</translation>
    </message>
    <message>
        <source>multiplier</source>
        <translation>множитель</translation>
    </message>
    <message>
        <source>Change process module &apos;%1&apos; B coefficient apply place from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение места применения коэффициента B модуля обработки &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>original value</source>
        <translation>исходное значение</translation>
    </message>
    <message>
        <source>result</source>
        <translation>результат</translation>
    </message>
    <message>
        <source>Change process module &apos;%1&apos; output units from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение единиц измерения выходов модуля обработки &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Coefficients</source>
        <translation>Коэффициенты</translation>
    </message>
    <message>
        <source>k</source>
        <translation>k</translation>
    </message>
    <message>
        <source>use as</source>
        <translation>использовать как</translation>
    </message>
    <message>
        <source>b</source>
        <translation>b</translation>
    </message>
    <message>
        <source>apply to</source>
        <translation>применить к</translation>
    </message>
    <message>
        <source>Multiplier</source>
        <translation>Множитель</translation>
    </message>
    <message>
        <source>Divisor</source>
        <translation>Делитель</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Original value</source>
        <translation>Исходное значение</translation>
    </message>
    <message>
        <source>Outputs properties</source>
        <translation>Свойства выходов</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Единицы измерения</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleLinearTransfPlugin</name>
    <message>
        <source>Linear Transformation</source>
        <translation>Линейное преобразование</translation>
    </message>
    <message>
        <source>Input signal Linear transformation with constant coefficients</source>
        <translation>Линейное преобразование входного сигнала с постоянными коэффициентами</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleLogicalNotConfigParamPlugin</name>
    <message>
        <source>NOT</source>
        <translation>НЕ</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleLogicalNotPlugin</name>
    <message>
        <source>Logical NOT</source>
        <translation>Логическое НЕ</translation>
    </message>
    <message>
        <source>Calculates logical NOT operation for selected discrete or event channels.</source>
        <translation>Вычисляет логическое НЕ для выбранных дискретных каналов или каналов событий.</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleOutputChannelsModel</name>
    <message>
        <source>Set custom name &apos;%1&apos; for process module &apos;%2&apos; output channel &apos;%3&apos;</source>
        <translation>Задание пользовательского имени &apos;%1&apos; выходного канала &apos;%3&apos; модуля обработки &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Rename process module &apos;%1&apos; output channel &apos;%2&apos; from &apos;%3&apos; to &apos;%4&apos;</source>
        <translation>Переименование выходного канала &apos;%2&apos; модуля обработки &apos;%1&apos; с &apos;%3&apos; на &apos;%4&apos;</translation>
    </message>
    <message>
        <source>Reset custom name &apos;%1&apos; for process module &apos;%2&apos; output channel &apos;%3&apos;</source>
        <translation>Сброс пользовательского имени &apos;%1&apos; выходного канала &apos;%3&apos; модуля обработки &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Source channel</source>
        <translation>Исходный канал</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>Custom name</source>
        <translation>Пользовательское имя</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleOutputChsWidget</name>
    <message>
        <source>Result Channels</source>
        <translation>Результирующие каналы</translation>
    </message>
</context>
<context>
    <name>HLProcChModulePairLogicalOpChannelsConfigModel</name>
    <message>
        <source>Not Assigned</source>
        <translation>Не назначен</translation>
    </message>
    <message>
        <source>process module &apos;%1&apos; input channel &apos;%2&apos;</source>
        <translation>модуль обработки &apos;%1&apos;, входной канал &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Second channel</source>
        <translation>Второй канал</translation>
    </message>
    <message>
        <source>second channel assignment</source>
        <translation>назначение второго канала</translation>
    </message>
</context>
<context>
    <name>HLProcChModulePairLogicalOpChannelsConfigWidget</name>
    <message>
        <source>Input channels connection</source>
        <translation>Подключение входных каналов</translation>
    </message>
    <message>
        <source>Connected channels</source>
        <translation>Подключённые каналы</translation>
    </message>
</context>
<context>
    <name>HLProcChModulePairLogicalOpParam</name>
    <message>
        <source>AND</source>
        <translation>И</translation>
    </message>
    <message>
        <source>Result of logical &apos;AND&apos; operation</source>
        <translation>Результат логической операции «И»</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>ИЛИ</translation>
    </message>
    <message>
        <source>Result of logical &apos;OR&apos; operation</source>
        <translation>Результат логической операции «ИЛИ»</translation>
    </message>
    <message>
        <source>XOR</source>
        <translation>Исключающее ИЛИ</translation>
    </message>
    <message>
        <source>Result of logical &apos;XOR&apos; operation</source>
        <translation>Результат логической операции «Исключающее ИЛИ»</translation>
    </message>
</context>
<context>
    <name>HLProcChModulePairLogicalOpPlugin</name>
    <message>
        <source>Pair logical operations</source>
        <translation>Попарные логические операции</translation>
    </message>
    <message>
        <source>Pair logical op</source>
        <translation>Попарная логическая операция</translation>
    </message>
    <message>
        <source>Calculates logical oparations (OR, AND, XOR) for discrete channels in pairs</source>
        <translation>Вычисляет логические операции (ИЛИ, И, исключающее ИЛИ) над парами дискретных каналов</translation>
    </message>
</context>
<context>
    <name>HLProcChModulePairMathOpChannelsConfigModel</name>
    <message>
        <source>Not Assigned</source>
        <translation>Не назначен</translation>
    </message>
    <message>
        <source>process module &apos;%1&apos; input channel &apos;%2&apos;</source>
        <translation>модуль обработки &apos;%1&apos;, входной канал &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Second channel</source>
        <translation>Второй канал</translation>
    </message>
    <message>
        <source>second channel assignment</source>
        <translation>назначение второго канала</translation>
    </message>
</context>
<context>
    <name>HLProcChModulePairMathOpChannelsConfigWidget</name>
    <message>
        <source>Input channels connection</source>
        <translation>Подключение входных каналов</translation>
    </message>
    <message>
        <source>Connected channels</source>
        <translation>Подключённые каналы</translation>
    </message>
</context>
<context>
    <name>HLProcChModulePairMathOpParam</name>
    <message>
        <source>Addition</source>
        <translation>Сложение</translation>
    </message>
    <message>
        <source>Subtraction</source>
        <translation>Вычитание</translation>
    </message>
    <message>
        <source>Multiplication</source>
        <translation>Умножение</translation>
    </message>
    <message>
        <source>Division</source>
        <translation>Деление</translation>
    </message>
    <message>
        <source>Result of channel piar samples addition</source>
        <translation>Результат сложения отсчётов пары каналов</translation>
    </message>
    <message>
        <source>Result of channel piar samples substraction</source>
        <translation>Результат вычитания отсчётов пары каналов</translation>
    </message>
    <message>
        <source>Result of channel piar samples multiplication</source>
        <translation>Результат умножения отсчётов пары каналов</translation>
    </message>
    <message>
        <source>Result of channel piar samples division</source>
        <translation>Результат деления отсчётов пары каналов</translation>
    </message>
</context>
<context>
    <name>HLProcChModulePairMathOpParamOptRange</name>
    <message>
        <source>autorange</source>
        <translation>автодиапазон</translation>
    </message>
</context>
<context>
    <name>HLProcChModulePairMathOpParamOptRangeConfigWidget</name>
    <message>
        <source>Manual Range</source>
        <translation>Ручной диапазон</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
</context>
<context>
    <name>HLProcChModulePairMathOpPlugin</name>
    <message>
        <source>Pair math operations</source>
        <translation>Попарные математические операции</translation>
    </message>
    <message>
        <source>Pair math op</source>
        <translation>Попарная математическая операция</translation>
    </message>
    <message>
        <source>Calculates mathematical oparations (addition, substraction, multiplication, division) for channels in pairs</source>
        <translation>Вычисляет математические операции (сложение, вычитание, умножение, деление) над парами каналов</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSetpointChannelsConfigModel</name>
    <message>
        <source>Change process module &apos;%1&apos; input channel &apos;%2&apos; %3 condition from &apos;%4&apos; to &apos;%5&apos;</source>
        <translation>Изменение условия %3 входного канала &apos;%2&apos; модуля обработки &apos;%1&apos; с &apos;%4&apos; на &apos;%5&apos;</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSetpointChannelsConfigWidget</name>
    <message>
        <source>Input channels connection</source>
        <translation>Подключение входных каналов</translation>
    </message>
    <message>
        <source>Connected channels</source>
        <translation>Подключённые каналы</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSetpointConfigParam</name>
    <message>
        <source>Level %1 (%2%3)</source>
        <translation>Уровень %1 (%2%3)</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSetpointConfigParamPlugin</name>
    <message>
        <source>Alarm</source>
        <translation>Тревога</translation>
    </message>
    <message>
        <source>Alarm event on failed setpoint condition</source>
        <translation>Событие тревоги при нарушении условия уставки</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSetpointPlugin</name>
    <message>
        <source>Setpoint</source>
        <translation>Уставка</translation>
    </message>
    <message>
        <source>Module compares input channels data values with setpoint condition and generate alarm events on setpoint condition fail.</source>
        <translation>Модуль сравнивает значения входных каналов с условием уставки и формирует события тревоги при нарушении условия.</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSpectralFreqConfigParamENOBPlugin</name>
    <message>
        <source>ENOB</source>
        <translation>ENOB</translation>
    </message>
    <message>
        <source>Effective number of bits</source>
        <translation>Эффективное число разрядов</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSpectralFreqConfigParamPeakFreqConfigWidget</name>
    <message>
        <source>Unit</source>
        <translation>Единица</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSpectralFreqConfigParamPeakFreqPlugin</name>
    <message>
        <source>Peak Frequency</source>
        <translation>Частота пика</translation>
    </message>
    <message>
        <source>Frequency value of main spectral signal component</source>
        <translation>Частота основной спектральной составляющей сигнала</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSpectralFreqConfigParamPeakValueConfigWidget</name>
    <message>
        <source>Value type</source>
        <translation>Тип значения</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSpectralFreqConfigParamPeakValuePlugin</name>
    <message>
        <source>Peak Value</source>
        <translation>Значение пика</translation>
    </message>
    <message>
        <source>RMS or amplitude value of main spectral signal component</source>
        <translation>СКЗ или амплитуда основной спектральной составляющей сигнала</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSpectralFreqConfigParamSFDRPlugin</name>
    <message>
        <source>SFDR</source>
        <translation>SFDR</translation>
    </message>
    <message>
        <source>Spurious-Free Dynamic Range: ratio of signal power to power of maximum spurious harmonic</source>
        <translation>Динамический диапазон, свободный от паразитных составляющих: отношение мощности сигнала к мощности наибольшей паразитной гармоники</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSpectralFreqConfigParamSINADPlugin</name>
    <message>
        <source>SINAD</source>
        <translation>SINAD</translation>
    </message>
    <message>
        <source>Signal-to-noise and distortion ratio: ratio of signal power to noise and harmonics power</source>
        <translation>Отношение сигнал/шум и искажения: отношение мощности сигнала к мощности шума и гармоник</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSpectralFreqConfigParamSNRPlugin</name>
    <message>
        <source>SNR</source>
        <translation>SNR</translation>
    </message>
    <message>
        <source>Signal to Noise Ratio: ratio of signal power to noise power excluding signal harmonics</source>
        <translation>Отношение сигнал/шум: отношение мощности сигнала к мощности шума без гармоник сигнала</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSpectralFreqConfigParamTHDPlugin</name>
    <message>
        <source>THD</source>
        <translation>THD</translation>
    </message>
    <message>
        <source>Total Harmonic Distortion: ratio of total RMS of harmonic (starting from second) to RMS of signal</source>
        <translation>Коэффициент гармонических искажений: отношение суммарного СКЗ гармоник (начиная со второй) к СКЗ сигнала</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSpectralFreqGenConfigWidget</name>
    <message>
        <source>Change process module &apos;%1&apos; analyzable harmonics count from %2 to %3</source>
        <translation>Изменение числа анализируемых гармоник модуля обработки &apos;%1&apos; с %2 на %3</translation>
    </message>
    <message>
        <source>%1 peak frequency band %2 limit</source>
        <translation>%1, %2 граница полосы поиска пика</translation>
    </message>
    <message>
        <source>high</source>
        <translation>верхняя</translation>
    </message>
    <message>
        <source>low</source>
        <translation>нижняя</translation>
    </message>
    <message>
        <source>General module configuration</source>
        <translation>Общие настройки модуля</translation>
    </message>
    <message>
        <source>Analyzable harmonics count</source>
        <translation>Число анализируемых гармоник</translation>
    </message>
    <message>
        <source>Peak frequency band high limit</source>
        <translation>Верхняя граница полосы поиска пика</translation>
    </message>
    <message>
        <source>Peak frequency band low limit</source>
        <translation>Нижняя граница полосы поиска пика</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleSpectralFreqPlugin</name>
    <message>
        <source>Spectral Parameters</source>
        <translation>Спектральные параметры</translation>
    </message>
    <message>
        <source>Module calculate single frequency  parameters (Amplitude, Frequency, SNR, THD etc) by signal spectruem</source>
        <translation>Модуль вычисляет параметры одночастотного сигнала (амплитуда, частота, ОСШ, КНИ и др.) по спектру сигнала</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleTimeIntegrationChannelsConfigWidget</name>
    <message>
        <source>Input channels connection</source>
        <translation>Подключение входных каналов</translation>
    </message>
    <message>
        <source>Connected channels</source>
        <translation>Подключённые каналы</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleTimeIntegrationParamConfigPlugin</name>
    <message>
        <source>Integral</source>
        <translation>Интеграл</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleTimeIntegrationParamConfigWidget</name>
    <message>
        <source>%1 output channels range</source>
        <translation>диапазон выходных каналов %1</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleTimeIntegrationPlugin</name>
    <message>
        <source>Time domain integration</source>
        <translation>Интегрирование во временной области</translation>
    </message>
    <message>
        <source>Calculates signal integral in time domain as sum value * dt</source>
        <translation>Вычисляет интеграл сигнала во временной области как сумму значение * dt</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleTotalCurParamsAvgPlugin</name>
    <message>
        <source>Average</source>
        <translation>Среднее</translation>
    </message>
    <message>
        <source>Total average value of signal samples</source>
        <translation>Среднее значение всех отсчётов сигнала</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleTotalCurParamsMaxPlugin</name>
    <message>
        <source>Maximum</source>
        <translation>Максимум</translation>
    </message>
    <message>
        <source>Maximum value of all samples</source>
        <translation>Максимальное значение всех отсчётов</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleTotalCurParamsMinPlugin</name>
    <message>
        <source>Minumum</source>
        <translation>Минимум</translation>
    </message>
    <message>
        <source>Minumum value of all samples</source>
        <translation>Минимальное значение всех отсчётов</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleTotalCurParamsPlugin</name>
    <message>
        <source>Total Current Values</source>
        <translation>Итоговые текущие значения</translation>
    </message>
    <message>
        <source>Total Values</source>
        <translation>Итоговые значения</translation>
    </message>
    <message>
        <source>Calculates total parameters (average, maximum, minum) of channel samples from beginnig of experimet to current moment with frequency of original signal.</source>
        <translation>Вычисляет итоговые параметры (среднее, максимум, минимум) отсчётов канала от начала эксперимента до текущего момента с частотой исходного сигнала.</translation>
    </message>
</context>
<context>
    <name>HLProcChModuleValueChangePlugin</name>
    <message>
        <source>Value change</source>
        <translation>Изменение значения</translation>
    </message>
    <message>
        <source>Value Change</source>
        <translation>Изменение значения</translation>
    </message>
    <message>
        <source>Calculates value change in frame</source>
        <translation>Вычисляет изменение значения за кадр</translation>
    </message>
</context>
<context>
    <name>HLProcessChannelModuleParamWidget</name>
    <message>
        <source>process module &apos;%1&apos;</source>
        <translation>модуль обработки &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLProcessChannelsModuleListModel</name>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Custom name</source>
        <translation>Пользовательское имя</translation>
    </message>
</context>
<context>
    <name>HLProcessChannelsPanel</name>
    <message>
        <source>New process module &apos;%1&apos; addtion</source>
        <translation>Добавление нового модуля обработки &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Process module &apos;%1&apos; removal</source>
        <translation>Удаление модуля обработки &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Rename process module from &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Переименование модуля обработки с &apos;%1&apos; на &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change process module &apos;%1&apos; channels reference config</source>
        <translation>Изменение настройки ссылки на каналы модуля обработки &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Add new process module...</source>
        <translation>Добавить новый модуль обработки...</translation>
    </message>
    <message>
        <source>Add new process module</source>
        <translation>Добавить новый модуль обработки</translation>
    </message>
    <message>
        <source>Remove Module</source>
        <translation>Удалить модуль</translation>
    </message>
    <message>
        <source>Process Modules</source>
        <translation>Модули обработки</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
</context>
<context>
    <name>HLRemoteCtlConfigPanel</name>
    <message>
        <source>UDP</source>
        <translation>UDP</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpDestPointConfigDialog</name>
    <message>
        <source>Destination point parameters</source>
        <translation>Параметры точки назначения</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>TTL</source>
        <translation>TTL</translation>
    </message>
    <message>
        <source>Network Interface</source>
        <translation>Сетевой интерфейс</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpDestPointsConfigModel</name>
    <message>
        <source>IP Address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message>
        <source>TTL</source>
        <translation>TTL</translation>
    </message>
    <message>
        <source>Net Interface</source>
        <translation>Сетевой интерфейс</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpDestPointsConfigWidget</name>
    <message>
        <source>Add new destination point</source>
        <translation>Добавить точку назначения</translation>
    </message>
    <message>
        <source>Remove destination point</source>
        <translation>Удалить точку назначения</translation>
    </message>
    <message>
        <source>Change destination point parameters</source>
        <translation>Изменить параметры точки назначения</translation>
    </message>
    <message>
        <source>Destinations Points</source>
        <translation>Точки назначения</translation>
    </message>
    <message>
        <source>Add new UDP commands destination point</source>
        <translation>Добавление точки назначения UDP-команд</translation>
    </message>
    <message>
        <source>Remove UDP commands destination point</source>
        <translation>Удаление точки назначения UDP-команд</translation>
    </message>
    <message>
        <source>Change UDP commands destination point parameters</source>
        <translation>Изменение параметров точки назначения UDP-команд</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpListenPointConfigDialog</name>
    <message>
        <source>Listening port parameters</source>
        <translation>Параметры порта приёма</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpListenPointsConfigModel</name>
    <message>
        <source>Port</source>
        <translation>Порт</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpListenPointsConfigWidget</name>
    <message>
        <source>Add new listen port</source>
        <translation>Добавить порт приёма</translation>
    </message>
    <message>
        <source>Remove listen port</source>
        <translation>Удалить порт приёма</translation>
    </message>
    <message>
        <source>Change listen port parameters</source>
        <translation>Изменить параметры порта приёма</translation>
    </message>
    <message>
        <source>Listening ports</source>
        <translation>Порты приёма</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpMcastGroupsConfigDialog</name>
    <message>
        <source>Multicast group parameters</source>
        <translation>Параметры группы многоадресной рассылки</translation>
    </message>
    <message>
        <source>Group Address</source>
        <translation>Адрес группы</translation>
    </message>
    <message>
        <source>Network Interface</source>
        <translation>Сетевой интерфейс</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpMcastGroupsConfigModel</name>
    <message>
        <source>Group Address</source>
        <translation>Адрес группы</translation>
    </message>
    <message>
        <source>Net Interface</source>
        <translation>Сетевой интерфейс</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpMcastGroupsConfigWidget</name>
    <message>
        <source>Add new multicast group</source>
        <translation>Добавить группу многоадресной рассылки</translation>
    </message>
    <message>
        <source>Remove multicast group</source>
        <translation>Удалить группу многоадресной рассылки</translation>
    </message>
    <message>
        <source>Change multicast group parameters</source>
        <translation>Изменить параметры группы многоадресной рассылки</translation>
    </message>
    <message>
        <source>Multicast groups of selected listen port</source>
        <translation>Группы многоадресной рассылки выбранного порта</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpRecv</name>
    <message>
        <source>Cannot init udp receive socket</source>
        <translation>Не удалось инициализировать сокет приёма UDP</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpRecvConfigWidget</name>
    <message>
        <source>%1 receive UDP control commands</source>
        <translation>%1 приём управляющих UDP-команд</translation>
    </message>
    <message>
        <source>UDP commands receive</source>
        <translation>Приём UDP-команд</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Commands are accepted from this computer and from the networks its interfaces are attached to.</source>
        <translation>Команды принимаются от этого компьютера и из сетей, к которым подключены его интерфейсы.</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpSend</name>
    <message>
        <source>Cannot init udp send socket</source>
        <translation>Не удалось инициализировать сокет отправки UDP</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpSendConfigWidget</name>
    <message>
        <source>%1 send UDP control commands</source>
        <translation>%1 отправку управляющих UDP-команд</translation>
    </message>
    <message>
        <source>%1 send start writing UDP command</source>
        <translation>%1 отправку UDP-команды начала записи</translation>
    </message>
    <message>
        <source>%1 send stop writing UDP command</source>
        <translation>%1 отправку UDP-команды остановки записи</translation>
    </message>
    <message>
        <source>UDP commands send</source>
        <translation>Отправка UDP-команд</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включено</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>Команды</translation>
    </message>
    <message>
        <source>Send start writing command</source>
        <translation>Отправлять команду начала записи</translation>
    </message>
    <message>
        <source>Send stop writing command</source>
        <translation>Отправлять команду остановки записи</translation>
    </message>
</context>
<context>
    <name>HLRemoteUdpSenderFilter</name>
    <message>
        <source>Ignored remote control commands from %1: only computers on the networks of this computer may send them</source>
        <translation>Команды удалённого управления от %1 проигнорированы: отправлять их могут только компьютеры из сетей этого компьютера</translation>
    </message>
    <message>
        <source>Ignored remote control commands sent by this station itself (it listens on a port it sends to)</source>
        <translation>Команды удалённого управления, отправленные самой этой станцией, проигнорированы (она слушает порт, на который их отправляет)</translation>
    </message>
</context>
<context>
    <name>HLSeqAdcFreqConfigCtl</name>
    <message>
        <source>Change device &apos;%1&apos; adc frequency from %2 to %3 %4</source>
        <translation>Изменение частоты АЦП устройства &apos;%1&apos; с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; adc channel frequency from %2 to %3 %4</source>
        <translation>Изменение частоты канала АЦП устройства &apos;%1&apos; с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Set device &apos;%1&apos; adc channel frequency to %2 %3</source>
        <translation>Установка частоты канала АЦП устройства &apos;%1&apos; в %2 %3</translation>
    </message>
    <message>
        <source>%2 device &apos;%1&apos; maximal channel frequency usage</source>
        <translation>%2 использования максимальной частоты канала устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLSeqAdcFreqConfigCtlWidget</name>
    <message>
        <source>Data acquisition frequency</source>
        <translation>Частота сбора данных</translation>
    </message>
    <message>
        <source>ADC frequency</source>
        <translation>Частота АЦП</translation>
    </message>
    <message>
        <source>Channel frequency</source>
        <translation>Частота канала</translation>
    </message>
    <message>
        <source>Use max channel frequency</source>
        <translation>Использовать макс. частоту канала</translation>
    </message>
</context>
<context>
    <name>HLSetpointConditionConfigDialog</name>
    <message>
        <source>Setpoint condition configuration</source>
        <translation>Настройка условия уставки</translation>
    </message>
</context>
<context>
    <name>HLSetpointConditionConfigWidget</name>
    <message>
        <source>Change %1 condition type from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение типа условия %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change %1 upper threshold from %2 to %3</source>
        <translation>Изменение верхнего порога %1 с %2 на %3</translation>
    </message>
    <message>
        <source>Change %1 lower threshold from %2 to %3</source>
        <translation>Изменение нижнего порога %1 с %2 на %3</translation>
    </message>
    <message>
        <source>Change %1 hysteresis from %2 to %3</source>
        <translation>Изменение гистерезиса %1 с %2 на %3</translation>
    </message>
    <message>
        <source>%1 %2 delay</source>
        <translation>задержка %1 %2</translation>
    </message>
    <message>
        <source>activation</source>
        <translation>активации</translation>
    </message>
    <message>
        <source>deactivation</source>
        <translation>деактивации</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>Условие</translation>
    </message>
    <message>
        <source>Upper Threshold</source>
        <translation>Верхний порог</translation>
    </message>
    <message>
        <source>Under Threshold</source>
        <translation>Нижний порог</translation>
    </message>
    <message>
        <source>Hysteresis</source>
        <translation>Гистерезис</translation>
    </message>
    <message>
        <source>Activation delay</source>
        <translation>Задержка активации</translation>
    </message>
    <message>
        <source>Deactivation delay</source>
        <translation>Задержка деактивации</translation>
    </message>
</context>
<context>
    <name>HLSetpointLevelConfigWidget</name>
    <message>
        <source>Change %1 level type from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение типа уровня %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change %1 custom severity level from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение пользовательской важности %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%1 level</source>
        <translation>уровня %1</translation>
    </message>
    <message>
        <source>custom name</source>
        <translation>пользовательского имени</translation>
    </message>
    <message>
        <source>Level Type</source>
        <translation>Тип уровня</translation>
    </message>
    <message>
        <source>Severity</source>
        <translation>Важность</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
</context>
<context>
    <name>HLSignalConfigDialog</name>
    <message>
        <source>Signal Parameters</source>
        <translation>Параметры сигнала</translation>
    </message>
    <message>
        <source>Signal Type</source>
        <translation>Тип сигнала</translation>
    </message>
</context>
<context>
    <name>HLSignalConstConfigWidget</name>
    <message>
        <source>Amplitude</source>
        <translation>Амплитуда</translation>
    </message>
</context>
<context>
    <name>HLSignalDigConstConfigWidget</name>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
</context>
<context>
    <name>HLSignalDigMultiPointAddPointDialog</name>
    <message>
        <source>Point Addition</source>
        <translation>Добавление точки</translation>
    </message>
    <message>
        <source>Point Parameters</source>
        <translation>Параметры точки</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
</context>
<context>
    <name>HLSignalDigMultiPointConfigWidget</name>
    <message>
        <source>Add point</source>
        <translation>Добавить точку</translation>
    </message>
    <message>
        <source>Remove points</source>
        <translation>Удалить точки</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Точки</translation>
    </message>
</context>
<context>
    <name>HLSignalDigPulseConfigWidget</name>
    <message>
        <source>Frequency</source>
        <translation>Частота</translation>
    </message>
    <message>
        <source>Duty Cycle</source>
        <translation>Скважность</translation>
    </message>
</context>
<context>
    <name>HLSignalListConfigWidget</name>
    <message>
        <source>Periodic</source>
        <translation>Периодический</translation>
    </message>
    <message>
        <source>Show time in</source>
        <translation>Время в</translation>
    </message>
</context>
<context>
    <name>HLSignalMultiPointAddPointDialog</name>
    <message>
        <source>Point Parameters</source>
        <translation>Параметры точки</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Connection Type</source>
        <translation>Тип соединения</translation>
    </message>
</context>
<context>
    <name>HLSignalMultiPointConfigWidget</name>
    <message>
        <source>Add point</source>
        <translation>Добавить точку</translation>
    </message>
    <message>
        <source>Remove points</source>
        <translation>Удалить точки</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Точки</translation>
    </message>
</context>
<context>
    <name>HLSignalPlugin</name>
    <message>
        <source>periodic</source>
        <translation>периодический</translation>
    </message>
    <message>
        <source>non-periodic</source>
        <translation>непериодический</translation>
    </message>
    <message>
        <source>Amp %1</source>
        <translation>Амп. %1</translation>
    </message>
    <message>
        <source>F = %1 %2, Amp %3, Offs %4, Phase %5%6</source>
        <translation>F = %1 %2, Амп. %3, Смещ. %4, Фаза %5%6</translation>
    </message>
    <message>
        <source>F = %1 %2, D = %3%, Amp pulse %4, Amp pause %5, Phase %6%7</source>
        <translation>F = %1 %2, D = %3%, Амп. импульса %4, Амп. паузы %5, Фаза %6%7</translation>
    </message>
    <message>
        <source>F = %1 %2, Amp from %3 to %4, Phase %5%6</source>
        <translation>F = %1 %2, Амп. от %3 до %4, Фаза %5%6</translation>
    </message>
    <message>
        <source>%1 %2 points</source>
        <translation>%1, точек: %2</translation>
    </message>
    <message>
        <source>%1 steps, %2</source>
        <translation>шагов: %1, %2</translation>
    </message>
    <message>
        <source>F = &apos;%1&apos;, Amp &apos;%2&apos;, Offs &apos;%3&apos;, Phase %4%5</source>
        <translation>F = &apos;%1&apos;, Амп. &apos;%2&apos;, Смещ. &apos;%3&apos;, Фаза %4%5</translation>
    </message>
    <message>
        <source>Value %1</source>
        <translation>Значение %1</translation>
    </message>
    <message>
        <source>F = %1 %2, D = %3%</source>
        <translation>F = %1 %2, D = %3%</translation>
    </message>
</context>
<context>
    <name>HLSignalPointsModel</name>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Connection Type</source>
        <translation>Тип соединения</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>Сигнал</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Длительность</translation>
    </message>
</context>
<context>
    <name>HLSignalPulseConfigWidget</name>
    <message>
        <source>Frequency</source>
        <translation>Частота</translation>
    </message>
    <message>
        <source>Duty Cycle</source>
        <translation>Скважность</translation>
    </message>
    <message>
        <source>Pulse Amplitude</source>
        <translation>Амплитуда импульса</translation>
    </message>
    <message>
        <source>Pause Amplitude</source>
        <translation>Амплитуда паузы</translation>
    </message>
    <message>
        <source>Initial Phase</source>
        <translation>Начальная фаза</translation>
    </message>
</context>
<context>
    <name>HLSignalRampConfigWidget</name>
    <message>
        <source>Frequency</source>
        <translation>Частота</translation>
    </message>
    <message>
        <source>Initial Amplitude</source>
        <translation>Начальная амплитуда</translation>
    </message>
    <message>
        <source>Final Amplitude</source>
        <translation>Конечная амплитуда</translation>
    </message>
    <message>
        <source>Initial Phase</source>
        <translation>Начальная фаза</translation>
    </message>
</context>
<context>
    <name>HLSignalSinConfigWidget</name>
    <message>
        <source>Frequency</source>
        <translation>Частота</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Смещение</translation>
    </message>
    <message>
        <source>Initial Phase</source>
        <translation>Начальная фаза</translation>
    </message>
</context>
<context>
    <name>HLSignalSinModulatedConfigWidget</name>
    <message>
        <source>Initial Phase</source>
        <translation>Начальная фаза</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Частота</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>Амплитуда</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>Смещение</translation>
    </message>
</context>
<context>
    <name>HLSignalTimeSeqConfigWidget</name>
    <message>
        <source>Add step</source>
        <translation>Добавить шаг</translation>
    </message>
    <message>
        <source>Remove steps</source>
        <translation>Удалить шаги</translation>
    </message>
    <message>
        <source>Steps</source>
        <translation>Шаги</translation>
    </message>
</context>
<context>
    <name>HLSpectrumGraphAxesConfigWidget</name>
    <message>
        <source>%1 value axis</source>
        <translation>оси значений %1</translation>
    </message>
    <message>
        <source>%1 frequency axis</source>
        <translation>оси частот %1</translation>
    </message>
    <message>
        <source>Value Axis</source>
        <translation>Ось значений</translation>
    </message>
    <message>
        <source>Frequency Axis</source>
        <translation>Ось частот</translation>
    </message>
</context>
<context>
    <name>HLSpectrumGraphChannelsConfigModel</name>
    <message>
        <source>Decibel Scale Zero Value</source>
        <translation>Нулевой уровень шкалы дБ</translation>
    </message>
</context>
<context>
    <name>HLSpectrumGraphChannelsConfigWidget</name>
    <message>
        <source>Change visual element &apos;%1&apos; channels reference config</source>
        <translation>Изменение настройки ссылки на каналы визуального элемента &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change visual element &apos;%1&apos; channel &apos;%2&apos; decibel zero level from %3 to %4</source>
        <translation>Изменение нулевого уровня дБ канала &apos;%2&apos; визуального элемента &apos;%1&apos; с %3 на %4</translation>
    </message>
</context>
<context>
    <name>HLSpectrumGraphConfigWidget</name>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Axes</source>
        <translation>Оси</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Внешний вид</translation>
    </message>
</context>
<context>
    <name>HLSpectrumGraphDbScaleZeroPointTypes</name>
    <message>
        <source>Maximum signal harmonic</source>
        <translation>Максимальная гармоника сигнала</translation>
    </message>
    <message>
        <source>Channel range</source>
        <translation>Диапазон канала</translation>
    </message>
    <message>
        <source>Custom level</source>
        <translation>Заданный уровень</translation>
    </message>
</context>
<context>
    <name>HLSpectrumGraphExecConfigDialog</name>
    <message>
        <source>Spectrum Graph Configuration</source>
        <translation>Настройка графика спектра</translation>
    </message>
</context>
<context>
    <name>HLSpectrumGraphExecConfigWidget</name>
    <message>
        <source>Frequency Axis</source>
        <translation>Ось частот</translation>
    </message>
    <message>
        <source>Value Axis</source>
        <translation>Ось значений</translation>
    </message>
    <message>
        <source>Decibel Scale</source>
        <translation>Шкала дБ</translation>
    </message>
</context>
<context>
    <name>HLSpectrumGraphFreqAxisConfigWidget</name>
    <message>
        <source>Scale</source>
        <translation>Шкала</translation>
    </message>
    <message>
        <source>Axis Values Format</source>
        <translation>Формат значений оси</translation>
    </message>
</context>
<context>
    <name>HLSpectrumGraphGenConfigWidget</name>
    <message>
        <source>Title</source>
        <translation>Заголовок</translation>
    </message>
</context>
<context>
    <name>HLSpectrumGraphValueAxisConfigWidget</name>
    <message>
        <source>Decibel Scale</source>
        <translation>Шкала дБ</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Шкала</translation>
    </message>
    <message>
        <source>Axis Values Format</source>
        <translation>Формат значений оси</translation>
    </message>
</context>
<context>
    <name>HLSpectrumGraphValueDbScaleConfigWidget</name>
    <message>
        <source>%1 %2 decibel scale</source>
        <translation>%1 шкалы дБ %2</translation>
    </message>
    <message>
        <source>Change %1 decibel zero type from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение типа нулевого уровня дБ %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>Включена</translation>
    </message>
    <message>
        <source>Zero Level Type</source>
        <translation>Тип нулевого уровня</translation>
    </message>
</context>
<context>
    <name>HLSpectrumGraphWidget</name>
    <message>
        <source>Change axes scale...</source>
        <translation>Изменить шкалы осей...</translation>
    </message>
</context>
<context>
    <name>HLStorage</name>
    <message>
        <source>Cannot initialize storage</source>
        <translation>Не удалось инициализировать хранилище</translation>
    </message>
</context>
<context>
    <name>HLStorageChannelsConfigModel</name>
    <message>
        <source>En</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>По умолчанию</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>From group</source>
        <translation>Из группы</translation>
    </message>
    <message>
        <source>Sample store format</source>
        <translation>Формат хранения отсчётов</translation>
    </message>
    <message>
        <source>Subdirectory</source>
        <translation>Подкаталог</translation>
    </message>
</context>
<context>
    <name>HLStorageChannelsConfigPage</name>
    <message>
        <source>%1 storage channel &apos;%2&apos;</source>
        <translation>%1 канала хранения &apos;%2&apos;</translation>
    </message>
    <message>
        <source>channel &apos;%1&apos;</source>
        <translation>у канала &apos;%1&apos;</translation>
    </message>
    <message>
        <source>storage group</source>
        <translation>группы хранения</translation>
    </message>
    <message>
        <source>Change channel &apos;%1&apos; storage subdir from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение подкаталога хранения канала &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>specific sample store format</source>
        <translation>собственного формата хранения отсчётов</translation>
    </message>
</context>
<context>
    <name>HLStorageConfigPanel</name>
    <message>
        <source>Change stoarge dir from &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Изменение каталога хранения с &apos;%1&apos; на &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Store directory</source>
        <translation>Каталог хранения</translation>
    </message>
    <message>
        <source>All channels</source>
        <translation>Все каналы</translation>
    </message>
    <message>
        <source>Storage groups</source>
        <translation>Группы хранения</translation>
    </message>
    <message>
        <source>Write control</source>
        <translation>Управление записью</translation>
    </message>
</context>
<context>
    <name>HLStorageDataAccessPlugin</name>
    <message>
        <source>Double precision floating point</source>
        <translation>С плавающей точкой двойной точности</translation>
    </message>
    <message>
        <source>Single precision floating point</source>
        <translation>С плавающей точкой одинарной точности</translation>
    </message>
    <message>
        <source>16-bit intger</source>
        <translation>16-битное целое</translation>
    </message>
    <message>
        <source>Packed bits</source>
        <translation>Упакованные биты</translation>
    </message>
    <message>
        <source>Byte</source>
        <translation>Байт</translation>
    </message>
</context>
<context>
    <name>HLStorageDirConfigWidget</name>
    <message>
        <source>Select directory to store experiment data</source>
        <translation>Выберите каталог для хранения данных эксперимента</translation>
    </message>
</context>
<context>
    <name>HLStorageErrors</name>
    <message>
        <source>Invalid channel directory name in the storage: &apos;%1&apos;</source>
        <translation>Неверное имя каталога канала в хранилище: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Channel directory name &apos;%1&apos; in the storage is already used by channel &apos;%2&apos;</source>
        <translation>Имя каталога канала &apos;%1&apos; в хранилище уже занято каналом &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>HLStorageFileAccessPlugin</name>
    <message>
        <source>Single file</source>
        <translation>Один файл</translation>
    </message>
</context>
<context>
    <name>HLStorageGroupConfigWidget</name>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>Storage group &apos;%1&apos;</source>
        <translation>Группа хранения &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Storage group</source>
        <translation>Группа хранения</translation>
    </message>
</context>
<context>
    <name>HLStorageGroupDataTypeAccessConfigWidget</name>
    <message>
        <source>Store sample formats</source>
        <translation>Форматы хранения отсчётов</translation>
    </message>
</context>
<context>
    <name>HLStorageGroupDataTypeAccessModel</name>
    <message>
        <source>Data type</source>
        <translation>Тип данных</translation>
    </message>
    <message>
        <source>Sample store format</source>
        <translation>Формат хранения отсчётов</translation>
    </message>
</context>
<context>
    <name>HLStorageGroupParamsWidget</name>
    <message>
        <source>Storage subdirectory prefix</source>
        <translation>Префикс подкаталога хранения</translation>
    </message>
    <message>
        <source>Rename storage group from &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Переименование группы хранения с &apos;%1&apos; на &apos;%2&apos;</translation>
    </message>
    <message>
        <source>storage group &apos;%1&apos;</source>
        <translation>у группы хранения &apos;%1&apos;</translation>
    </message>
    <message>
        <source>subdirectory prefix</source>
        <translation>префикса подкаталога</translation>
    </message>
    <message>
        <source>Change storage group &apos;%1&apos; sample store format for type &apos;%2&apos; from &apos;%3&apos; to &apos;%4&apos;</source>
        <translation>Изменение формата хранения отсчётов группы хранения &apos;%1&apos; для типа &apos;%2&apos; с &apos;%3&apos; на &apos;%4&apos;</translation>
    </message>
</context>
<context>
    <name>HLStorageGroupsConfigPage</name>
    <message>
        <source>Storage group &apos;%1&apos; addition</source>
        <translation>Добавление группы хранения &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Storage group &apos;%1&apos; removal</source>
        <translation>Удаление группы хранения &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Add new storage group</source>
        <translation>Добавить группу хранения</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Remove storage group</source>
        <translation>Удалить группу хранения</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Storage Groups</source>
        <translation>Группы хранения</translation>
    </message>
</context>
<context>
    <name>HLStorageGroupsGeneralParamsWidget</name>
    <message>
        <source>Change storage default group from &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Изменение группы хранения по умолчанию с &apos;%1&apos; на &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Default group</source>
        <translation>Группа по умолчанию</translation>
    </message>
</context>
<context>
    <name>HLStorageGroupsListModel</name>
    <message>
        <source>Custom name</source>
        <translation>Имя</translation>
    </message>
</context>
<context>
    <name>HLStorageWriteCtrlConfigPage</name>
    <message>
        <source>%1 storage write on experiment start</source>
        <translation>%1 записи в хранилище при старте эксперимента</translation>
    </message>
    <message>
        <source>maximum storage block interval</source>
        <translation>максимальной длительности блока хранения</translation>
    </message>
    <message>
        <source>maximum total session storage interval</source>
        <translation>максимальной общей длительности сеанса записи</translation>
    </message>
    <message>
        <source>storage write on experiment start delay</source>
        <translation>задержки записи в хранилище при старте эксперимента</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Общие настройки</translation>
    </message>
    <message>
        <source>Write on experiment start</source>
        <translation>Запись при старте эксперимента</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Задержка</translation>
    </message>
    <message>
        <source>Maximum storage lengths</source>
        <translation>Максимальные длительности записи</translation>
    </message>
    <message>
        <source>Block</source>
        <translation>Блок</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Всего</translation>
    </message>
</context>
<context>
    <name>HLStorageWriteTask</name>
    <message>
        <source>Start store channel data error</source>
        <translation>Ошибка начала записи данных канала</translation>
    </message>
    <message>
        <source>Cannot initialize storage</source>
        <translation>Не удалось инициализировать хранилище</translation>
    </message>
    <message>
        <source>Cannot save the session information</source>
        <translation>Не удалось сохранить сведения о сеансе</translation>
    </message>
    <message>
        <source>Start store channel block write error</source>
        <translation>Ошибка начала записи блока данных канала</translation>
    </message>
    <message>
        <source>Finish store channel block write error</source>
        <translation>Ошибка завершения записи блока данных канала</translation>
    </message>
    <message>
        <source>Store channel data error</source>
        <translation>Ошибка записи данных канала</translation>
    </message>
    <message>
        <source>Store channel segment finish error</source>
        <translation>Ошибка завершения сегмента данных канала</translation>
    </message>
    <message>
        <source>Finish store channel data error</source>
        <translation>Ошибка завершения записи данных канала</translation>
    </message>
</context>
<context>
    <name>HLTedsInfoReadTask</name>
    <message>
        <source>Cannot open specified device</source>
        <translation>Не удалось открыть указанное устройство</translation>
    </message>
</context>
<context>
    <name>HLTedsInfoReader</name>
    <message>
        <source>Channel %1</source>
        <translation>Канал %1</translation>
    </message>
    <message>
        <source>Cannot access device %1 transducers TEDS data</source>
        <translation>Нет доступа к данным TEDS датчиков устройства %1</translation>
    </message>
    <message>
        <source>Cannot switch device &apos;%1&apos; to TEDS data access mode</source>
        <translation>Не удалось перевести устройство &apos;%1&apos; в режим доступа к данным TEDS</translation>
    </message>
    <message>
        <source>Cannot read transducer TEDS data from device &apos;%1&apos; channel &apos;%2&apos;</source>
        <translation>Не удалось прочитать данные TEDS датчика устройства &apos;%1&apos;, канал &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Cannot parse basic TEDS info from device &apos;%1&apos; channel &apos;%2&apos;</source>
        <translation>Не удалось разобрать основные данные TEDS устройства &apos;%1&apos;, канал &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Check TEDS data from device &apos;%1&apos; channel &apos;%2&apos; error</source>
        <translation>Ошибка проверки данных TEDS устройства &apos;%1&apos;, канал &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Cannot parse TEDS data from device &apos;%1&apos; channel &apos;%2&apos;</source>
        <translation>Не удалось разобрать данные TEDS устройства &apos;%1&apos;, канал &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Cannot switch device &apos;%1&apos; from TEDS access to work mode</source>
        <translation>Не удалось перевести устройство &apos;%1&apos; из режима доступа к TEDS в рабочий режим</translation>
    </message>
</context>
<context>
    <name>HLTextEncodingParamsConfigWidget</name>
    <message>
        <source>Use Byte Order Mark (BOM)</source>
        <translation>Записывать метку порядка байтов (BOM)</translation>
    </message>
</context>
<context>
    <name>HLTextLineValueConfigSubOpSetText</name>
    <message>
        <source>%1 text change from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение текста %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>HLTextStyleConfigWidget</name>
    <message>
        <source>%1 font change</source>
        <translation>Изменение шрифта %1</translation>
    </message>
    <message>
        <source>%1 text color change</source>
        <translation>Изменение цвета текста %1</translation>
    </message>
</context>
<context>
    <name>HLTextValueIndicatorAppearConfigWidget</name>
    <message>
        <source>Text Style</source>
        <translation>Стиль текста</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Фон</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Рамка</translation>
    </message>
    <message>
        <source>Value Format</source>
        <translation>Формат значения</translation>
    </message>
    <message>
        <source>%1 value</source>
        <translation>значение %1</translation>
    </message>
</context>
<context>
    <name>HLTimeDataPointViewConfigWidget</name>
    <message>
        <source>Change %1 value view mode from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение режима отображения значения %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%2 %1 data linear interpolation</source>
        <translation>%2 линейную интерполяцию данных %1</translation>
    </message>
    <message>
        <source>Change %1 refresh interval units from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение единиц интервала обновления %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change %1 data refresh interval from %2 to %3 %4</source>
        <translation>Изменение интервала обновления данных %1 с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Value view mode</source>
        <translation>Режим отображения значения</translation>
    </message>
    <message>
        <source>Linear interpolation</source>
        <translation>Линейная интерполяция</translation>
    </message>
    <message>
        <source>Refresh Interval</source>
        <translation>Интервал обновления</translation>
    </message>
</context>
<context>
    <name>HLTimeDataProviderPlugin</name>
    <message>
        <source>Value at interval end</source>
        <translation>Значение в конце интервала</translation>
    </message>
    <message>
        <source>Value at interval start</source>
        <translation>Значение в начале интервала</translation>
    </message>
    <message>
        <source>Value at experiment end</source>
        <translation>Значение в конце эксперимента</translation>
    </message>
</context>
<context>
    <name>HLTimeFormatAbsDateTimeConfigWidget</name>
    <message>
        <source>%1: datetime format change from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>%1: смена формата даты и времени с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
</context>
<context>
    <name>HLTimeFormatConfigOpTypeChange</name>
    <message>
        <source>%1: time format type changed from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>%1: тип формата времени изменён с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>HLTimeFormatConfigWidget</name>
    <message>
        <source>Format Type</source>
        <translation>Тип формата</translation>
    </message>
</context>
<context>
    <name>HLTimeFormatIntervalsCountConfigWidget</name>
    <message>
        <source>%1: time units change from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>%1: смена единиц времени с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Единицы</translation>
    </message>
</context>
<context>
    <name>HLTimeFormatPlugin</name>
    <message>
        <source>Invervals Count</source>
        <translation>Число интервалов</translation>
    </message>
    <message>
        <source>Relative time</source>
        <translation>Относительное время</translation>
    </message>
    <message>
        <source>Absolute Time</source>
        <translation>Абсолютное время</translation>
    </message>
</context>
<context>
    <name>HLTimeFormatRelativeTimeChangeValueDialog</name>
    <message>
        <source>Change relative time value</source>
        <translation>Изменение значения относительного времени</translation>
    </message>
</context>
<context>
    <name>HLTimeFormatRelativeTimeConfigWidget</name>
    <message>
        <source>%1: time format change from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>%1: смена формата времени с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Формат</translation>
    </message>
</context>
<context>
    <name>HLTimeFormatRelativeTimeEditWidget</name>
    <message>
        <source>Change value</source>
        <translation>Изменить значение</translation>
    </message>
</context>
<context>
    <name>HLTimeFormatRelativeTimePredefFmts</name>
    <message>
        <source>Hours:minutes:seconds.milliseconds</source>
        <translation>Часы:минуты:секунды.миллисекунды</translation>
    </message>
    <message>
        <source>Hours:minutes:seconds</source>
        <translation>Часы:минуты:секунды</translation>
    </message>
    <message>
        <source>Days hours:minutes:seconds</source>
        <translation>Дни часы:минуты:секунды</translation>
    </message>
    <message>
        <source>Minutes:seconds</source>
        <translation>Минуты:секунды</translation>
    </message>
    <message>
        <source>Seconds.milliseconds</source>
        <translation>Секунды.миллисекунды</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphChannelConfigModel</name>
    <message>
        <source>Value Axis</source>
        <translation>Ось значений</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphConfigWidget</name>
    <message>
        <source>Change visual element &apos;%1&apos; channels reference config</source>
        <translation>Изменить настройку ссылки на каналы визуального элемента &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change visual element &apos;%1&apos; channel &apos;%2&apos; value axis</source>
        <translation>Изменить ось значений канала &apos;%2&apos; визуального элемента &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Value Axes</source>
        <translation>Оси значений</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Внешний вид</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphExecConfigDialog</name>
    <message>
        <source>Time Graph Configuration</source>
        <translation>Настройка графика по времени</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGenConfigPage</name>
    <message>
        <source>Title</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>Cursor values trace mode</source>
        <translation>Режим отслеживания значений курсора</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupItemConfigGroup</name>
    <message>
        <source>Configuration</source>
        <translation>Конфигурация</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Persistent</source>
        <translation>Сохраняемый</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Описание</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupItemsListWidget</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Vertical offs</source>
        <translation>Смещение по вертикали</translation>
    </message>
    <message>
        <source>Horizontal offs</source>
        <translation>Смещение по горизонтали</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMarkerParamsDialog</name>
    <message>
        <source>Plot marker parameters</source>
        <translation>Параметры маркера графика</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMarkerParamsWidget</name>
    <message>
        <source>Position</source>
        <translation>Положение</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
    <message>
        <source>Vertical position</source>
        <translation>Положение по вертикали</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMarkerRef</name>
    <message>
        <source>Not specified!</source>
        <translation>Не задан!</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMarkerSelectionDialog</name>
    <message>
        <source>Plot marker selection</source>
        <translation>Выбор маркера графика</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMarkerViewWidget</name>
    <message>
        <source>Markers</source>
        <translation>Маркеры</translation>
    </message>
    <message>
        <source>Remove marker</source>
        <translation>Удалить маркер</translation>
    </message>
    <message>
        <source>Add new markers...</source>
        <translation>Добавить новые маркеры...</translation>
    </message>
    <message>
        <source>Add new markers</source>
        <translation>Добавить новые маркеры</translation>
    </message>
    <message>
        <source>Change marker paremeters...</source>
        <translation>Изменить параметры маркера...</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMarkersCtl</name>
    <message>
        <source>Marker</source>
        <translation>Маркер</translation>
    </message>
    <message>
        <source>Cannot add new plot marker</source>
        <translation>Не удалось добавить новый маркер графика</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMarkersListModel</name>
    <message>
        <source>Saved</source>
        <translation>Сохр.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMeasCtl</name>
    <message>
        <source>Measurement</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>Cannot add new plot measurement</source>
        <translation>Не удалось добавить новое измерение графика</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMeasListModel</name>
    <message>
        <source>Saved</source>
        <translation>Сохр.</translation>
    </message>
    <message>
        <source>Marker %1</source>
        <translation>Маркер %1</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Время</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMeasParamsDialog</name>
    <message>
        <source>Plot measurement configuration</source>
        <translation>Конфигурация измерения графика</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMeasParamsWidget</name>
    <message>
        <source>Markers</source>
        <translation>Маркеры</translation>
    </message>
    <message>
        <source>Marker 1</source>
        <translation>Маркер 1</translation>
    </message>
    <message>
        <source>Marker 2</source>
        <translation>Маркер 2</translation>
    </message>
    <message>
        <source>Values frame position</source>
        <translation>Положение рамки значений</translation>
    </message>
    <message>
        <source>Horizontal position</source>
        <translation>Положение по горизонтали</translation>
    </message>
    <message>
        <source>Vertical position</source>
        <translation>Положение по вертикали</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMeasValuesModel</name>
    <message>
        <source>Graph</source>
        <translation>График</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>Разность</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMeasValuesWidget</name>
    <message>
        <source>Measurement &apos;%1&apos; values</source>
        <translation>Значения измерения &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphGroupMeasViewWidget</name>
    <message>
        <source>Measurements</source>
        <translation>Измерения</translation>
    </message>
    <message>
        <source>Remove measurement</source>
        <translation>Удалить измерение</translation>
    </message>
    <message>
        <source>Add new measurement...</source>
        <translation>Добавить новое измерение...</translation>
    </message>
    <message>
        <source>Add new measurement</source>
        <translation>Добавить новое измерение</translation>
    </message>
    <message>
        <source>Measurement paremeters...</source>
        <translation>Параметры измерения...</translation>
    </message>
    <message>
        <source>Measurement paremeters</source>
        <translation>Параметры измерения</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphMarkerAddSharedAction</name>
    <message>
        <source>Ctrl+Shift+M</source>
        <translation>Ctrl+Shift+M</translation>
    </message>
    <message>
        <source>Add new graph marker...</source>
        <translation>Добавить новый маркер графика...</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphMeasAddSharedAction</name>
    <message>
        <source>Add plot measurement...</source>
        <translation>Добавить измерение графика...</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphTraceAction</name>
    <message>
        <source>Ctrl+Shift+T</source>
        <translation>Ctrl+Shift+T</translation>
    </message>
    <message>
        <source>Trace cursor graph values</source>
        <translation>Отслеживать значения графиков под курсором</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphUserItemsViewDialog</name>
    <message>
        <source>User items for plot group &apos;%1&apos;</source>
        <translation>Пользовательские элементы группы графиков &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Markers</source>
        <translation>Маркеры</translation>
    </message>
    <message>
        <source>Measurements</source>
        <translation>Измерения</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphUserItemsViewSharedAction</name>
    <message>
        <source>View plot user items...</source>
        <translation>Пользовательские элементы графика...</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphValueAxesExecConfigModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphValueAxesModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphValueAxisExecConfigWidget</name>
    <message>
        <source>Value Axes List</source>
        <translation>Список осей значений</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Шкала</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphValueAxisListWidget</name>
    <message>
        <source>Rename visual element &apos;%1&apos; value axis from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Переименовать ось значений визуального элемента &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change visual element &apos;%1&apos; value axis &apos;%2&apos; list position from %3 to %4</source>
        <translation>Изменить положение оси значений &apos;%2&apos; визуального элемента &apos;%1&apos; в списке с %3 на %4</translation>
    </message>
    <message>
        <source>Add value axis to visual element &apos;%1&apos;</source>
        <translation>Добавить ось значений к визуальному элементу &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Remove value axis &apos;%2&apos; from visual element &apos;%1&apos;</source>
        <translation>Удалить ось значений &apos;%2&apos; из визуального элемента &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Value Axes List</source>
        <translation>Список осей значений</translation>
    </message>
    <message>
        <source>Add axis</source>
        <translation>Добавить ось</translation>
    </message>
    <message>
        <source>Remove axis</source>
        <translation>Удалить ось</translation>
    </message>
    <message>
        <source>Move axis up</source>
        <translation>Переместить ось вверх</translation>
    </message>
    <message>
        <source>Move axis down</source>
        <translation>Переместить ось вниз</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
</context>
<context>
    <name>HLTimeGraphWidget</name>
    <message>
        <source>Change y scale...</source>
        <translation>Изменить шкалу Y...</translation>
    </message>
</context>
<context>
    <name>HLTimeOptionalLenConfigSubOpSetLenTimeUnit</name>
    <message>
        <source>Change %1 time units from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение единиц времени %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>HLTimeOptionalLenConfigSubOpSetLenValue</name>
    <message>
        <source>Change %1 length from %2 to %3 %4</source>
        <translation>Изменение длительности %1 с %2 на %3 %4</translation>
    </message>
</context>
<context>
    <name>HLTitleConfigWidget</name>
    <message>
        <source>%1 title</source>
        <translation>заголовок %1</translation>
    </message>
</context>
<context>
    <name>HLTransducerParamsWidget</name>
    <message>
        <source>transducer &apos;%1&apos;</source>
        <translation>датчика &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Rename transducer from &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Переименование датчика из &apos;%1&apos; в &apos;%2&apos;</translation>
    </message>
    <message>
        <source>serial</source>
        <translation>серийный номер</translation>
    </message>
    <message>
        <source>%1 transducer &apos;%2&apos; custom data conversion functions usage</source>
        <translation>%1 использование собственных функций преобразования данных датчика &apos;%2&apos;</translation>
    </message>
    <message>
        <source>transducer &apos;%1&apos; custom data conversion formula</source>
        <translation>собственной формулы преобразования данных датчика &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <source>Transducer Type</source>
        <translation>Тип датчика</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Серийный номер</translation>
    </message>
    <message>
        <source>Result Range</source>
        <translation>Результирующий диапазон</translation>
    </message>
    <message>
        <source>Data conversion</source>
        <translation>Преобразование данных</translation>
    </message>
    <message>
        <source>Custom data conversion</source>
        <translation>Собственное преобразование данных</translation>
    </message>
</context>
<context>
    <name>HLTransducerRefConfigWidget</name>
    <message>
        <source>transducer</source>
        <translation>датчик</translation>
    </message>
</context>
<context>
    <name>HLTransducerSelectionDialog</name>
    <message>
        <source>Transducer selection</source>
        <translation>Выбор датчика</translation>
    </message>
</context>
<context>
    <name>HLTransducerTypeParamsWidget</name>
    <message>
        <source>output interface</source>
        <translation>выходного интерфейса</translation>
    </message>
    <message>
        <source>input interface</source>
        <translation>входного интерфейса</translation>
    </message>
    <message>
        <source>transducer type &apos;%1&apos; %2</source>
        <translation>типа датчика &apos;%1&apos; %2</translation>
    </message>
    <message>
        <source>Rename transducer type from &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>Переименование типа датчика из &apos;%1&apos; в &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change %1 range minimum value from %2 to %3 %4</source>
        <translation>Изменение минимального значения диапазона %1 с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Change %1 range maximum value from %2 to %3 %4</source>
        <translation>Изменение максимального значения диапазона %1 с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Change %1 range units from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение единиц диапазона %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>transducer type &apos;%1&apos; maximum signal frequency</source>
        <translation>максимальной частоты сигнала типа датчика &apos;%1&apos;</translation>
    </message>
    <message>
        <source>special mode</source>
        <translation>специальный режим</translation>
    </message>
    <message>
        <source>%1 special mode &apos;%2&apos;</source>
        <translation>специальный режим &apos;%2&apos; %1</translation>
    </message>
    <message>
        <source>transducer type &apos;%1&apos; data conversion formula</source>
        <translation>формулы преобразования данных типа датчика &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Output Interface</source>
        <translation>Выходной интерфейс</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Диапазон</translation>
    </message>
    <message>
        <source>Special mode</source>
        <translation>Специальный режим</translation>
    </message>
    <message>
        <source>Result Range</source>
        <translation>Результирующий диапазон</translation>
    </message>
    <message>
        <source>Signal parameters</source>
        <translation>Параметры сигнала</translation>
    </message>
    <message>
        <source>Maximal frequency</source>
        <translation>Максимальная частота</translation>
    </message>
    <message>
        <source>Data conversion</source>
        <translation>Преобразование данных</translation>
    </message>
</context>
<context>
    <name>HLTransducerTypeRefConfigWidget</name>
    <message>
        <source>transducer type</source>
        <translation>тип датчика</translation>
    </message>
</context>
<context>
    <name>HLTransducerTypeSelectionDialog</name>
    <message>
        <source>Transducer type selection</source>
        <translation>Выбор типа датчика</translation>
    </message>
</context>
<context>
    <name>HLTransducerTypeSpecialModeConfigWidget</name>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Not specified</source>
        <translation>Не задан</translation>
    </message>
</context>
<context>
    <name>HLTransducerTypesConfigPage</name>
    <message>
        <source>Transducer type &apos;%1&apos;</source>
        <translation>Тип датчика &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Transducer type &apos;%1&apos; addition</source>
        <translation>Добавление типа датчика &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Transducer type &apos;%1&apos; removal</source>
        <translation>Удаление типа датчика &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Remove transducer type</source>
        <translation>Удалить тип датчика</translation>
    </message>
    <message>
        <source>Add new transducer type</source>
        <translation>Добавить новый тип датчика</translation>
    </message>
    <message>
        <source>Transducer types</source>
        <translation>Типы датчиков</translation>
    </message>
    <message>
        <source>Transducer type &apos;%1&apos; parameters</source>
        <translation>Параметры типа датчика &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Removal of transducer type &apos;%1&apos; lead to removal of all transducers of this type (total %2):</source>
        <translation>Удаление типа датчика &apos;%1&apos; приведёт к удалению всех датчиков этого типа (всего %2):</translation>
    </message>
    <message>
        <source>Remove all this object from script?</source>
        <translation>Удалить все эти объекты из сценария?</translation>
    </message>
    <message>
        <source>Transducer type removal</source>
        <translation>Удаление типа датчика</translation>
    </message>
</context>
<context>
    <name>HLTransducerTypesModel</name>
    <message>
        <source>Custom name</source>
        <translation>Пользовательское имя</translation>
    </message>
</context>
<context>
    <name>HLTransducersConfigPage</name>
    <message>
        <source>Transducer &apos;%1&apos;</source>
        <translation>Датчик &apos;%1&apos;</translation>
    </message>
    <message>
        <source>New transducer of type &apos;%1&apos; addition</source>
        <translation>Добавление нового датчика типа &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Transducer type &apos;%1&apos;</source>
        <translation>Тип датчика &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Transducer &apos;%1&apos; removal</source>
        <translation>Удаление датчика &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Add new transducer</source>
        <translation>Добавить новый датчик</translation>
    </message>
    <message>
        <source>Remove transducer</source>
        <translation>Удалить датчик</translation>
    </message>
    <message>
        <source>Transducers</source>
        <translation>Датчики</translation>
    </message>
    <message>
        <source>Transducer &apos;%1&apos; parameters</source>
        <translation>Параметры датчика &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLTransducersModel</name>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
</context>
<context>
    <name>HLUnitDisplayValueConfigSubOpSetBaseValue</name>
    <message>
        <source>Change %1 value from %2 to %3 %4</source>
        <translation>Изменение значения %1 с %2 на %3 %4</translation>
    </message>
</context>
<context>
    <name>HLUnitDisplayValueConfigSubOpSetDispUnit</name>
    <message>
        <source>Change %1 display unit from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение отображаемой единицы %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>HLVisEventVariantsPage</name>
    <message>
        <source>Appearance variant configuration</source>
        <translation>Настройка варианта внешнего вида</translation>
    </message>
</context>
<context>
    <name>HLVisGroupAppearConfigWidget</name>
    <message>
        <source>%1 title</source>
        <translation>заголовок %1</translation>
    </message>
    <message>
        <source>%1 background</source>
        <translation>фон %1</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Заголовок</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Рамка</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Фон</translation>
    </message>
</context>
<context>
    <name>HLVisGroupPanelAppearConfigWidget</name>
    <message>
        <source>%1 panel</source>
        <translation>панели %1</translation>
    </message>
    <message>
        <source>Panel alignment</source>
        <translation>Выравнивание панели</translation>
    </message>
</context>
<context>
    <name>HLVisGroupPanelConfigWidget</name>
    <message>
        <source>Visual Elements</source>
        <translation>Визуальные элементы</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Внешний вид</translation>
    </message>
</context>
<context>
    <name>HLVisGroupPanelGenConfigWidget</name>
    <message>
        <source>Title</source>
        <translation>Заголовок</translation>
    </message>
</context>
<context>
    <name>HLVisGroupTitleAppearConfigWidget</name>
    <message>
        <source>%2 %1 display</source>
        <translation>%2 отображение %1</translation>
    </message>
    <message>
        <source>%1 horizontal alignment change from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение горизонтального выравнивания %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%1 relative to border position change from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение положения %1 относительно рамки с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Show title</source>
        <translation>Показывать заголовок</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Стиль текста</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Выравнивание</translation>
    </message>
    <message>
        <source>Relative to border</source>
        <translation>Относительно рамки</translation>
    </message>
</context>
<context>
    <name>HLVisLabelAppearConfigWidget</name>
    <message>
        <source>Change %1 appearance variants event reference config</source>
        <translation>Изменение настройки событий вариантов внешнего вида %1</translation>
    </message>
    <message>
        <source>%1 default appearance</source>
        <translation>%1, внешний вид по умолчанию</translation>
    </message>
    <message>
        <source>%1 event &apos;%2&apos; appearance</source>
        <translation>%1, внешний вид события &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Appearance variant configuration</source>
        <translation>Настройка варианта внешнего вида</translation>
    </message>
</context>
<context>
    <name>HLVisLabelAppearVariantConfigWidget</name>
    <message>
        <source>%1 text</source>
        <translation>текста %1</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Стиль текста</translation>
    </message>
    <message>
        <source>Text alignment</source>
        <translation>Выравнивание текста</translation>
    </message>
</context>
<context>
    <name>HLVisLabelGenConfigWidget</name>
    <message>
        <source>Text variant configuration</source>
        <translation>Настройка вариантов текста</translation>
    </message>
</context>
<context>
    <name>HLVisLedIndicatorConfigWidget</name>
    <message>
        <source>visual element &apos;%1&apos; %2 state indicator</source>
        <translation>визуального элемента &apos;%1&apos;, индикатора состояния «%2»</translation>
    </message>
    <message>
        <source>on</source>
        <translation>вкл.</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Внешний вид</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Data View Mode</source>
        <translation>Режим отображения данных</translation>
    </message>
    <message>
        <source>On Color</source>
        <translation>Цвет включённого</translation>
    </message>
    <message>
        <source>Off Color</source>
        <translation>Цвет выключенного</translation>
    </message>
</context>
<context>
    <name>HLVisNumIndicatorAppearConfigWidget</name>
    <message>
        <source>Change %1 appearance variants event reference config</source>
        <translation>Изменение настройки событий вариантов внешнего вида %1</translation>
    </message>
    <message>
        <source>%1 default appearance</source>
        <translation>%1, внешний вид по умолчанию</translation>
    </message>
    <message>
        <source>%1 event &apos;%2&apos; appearance</source>
        <translation>%1, внешний вид события &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>HLVisNumIndicatorGenConfigWidget</name>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Data View Mode</source>
        <translation>Режим отображения данных</translation>
    </message>
</context>
<context>
    <name>HLVisNumIndicatorsAppearConfigWidget</name>
    <message>
        <source>%1 panel</source>
        <translation>панель %1</translation>
    </message>
    <message>
        <source>%1 labels</source>
        <translation>подписи %1</translation>
    </message>
    <message>
        <source>%1 indicators</source>
        <translation>индикаторы %1</translation>
    </message>
    <message>
        <source>Panel</source>
        <translation>Панель</translation>
    </message>
    <message>
        <source>Labels</source>
        <translation>Подписи</translation>
    </message>
    <message>
        <source>Indicators</source>
        <translation>Индикаторы</translation>
    </message>
</context>
<context>
    <name>HLVisNumIndicatorsChannelsConfigModel</name>
    <message>
        <source>Linear</source>
        <translation>Линейная</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Custom name</source>
        <translation>Своё имя</translation>
    </message>
    <message>
        <source>Row</source>
        <translation>Строка</translation>
    </message>
    <message>
        <source>Column</source>
        <translation>Столбец</translation>
    </message>
    <message>
        <source>Value view mode</source>
        <translation>Режим отображения значения</translation>
    </message>
    <message>
        <source>Interpolation</source>
        <translation>Интерполяция</translation>
    </message>
    <message>
        <source>Refresh Interval</source>
        <translation>Интервал обновления</translation>
    </message>
</context>
<context>
    <name>HLVisNumIndicatorsChannelsConfigWidget</name>
    <message>
        <source>Change %1 channels reference config</source>
        <translation>Изменение ссылки на каналы: %1</translation>
    </message>
    <message>
        <source>New channel &apos;%2&apos; parameter addition for %1</source>
        <translation>Добавление нового параметра канала &apos;%2&apos; для %1</translation>
    </message>
    <message>
        <source>Channel &apos;%2&apos; parameter removal for %1</source>
        <translation>Удаление параметра канала &apos;%2&apos; для %1</translation>
    </message>
    <message>
        <source>%1 channel &apos;%2&apos;</source>
        <translation>%1, канал &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Rename %1 to &apos;%2&apos;</source>
        <translation>Переименование: %1 в &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change %1 indicator row from %2 to %3</source>
        <translation>Изменение строки индикатора (%1) с %2 на %3</translation>
    </message>
    <message>
        <source>Change %1 indicator column from %2 to %3</source>
        <translation>Изменение столбца индикатора (%1) с %2 на %3</translation>
    </message>
    <message>
        <source>Change %1 indicator value view mode from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение режима отображения значения индикатора (%1) с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Включение</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Отключение</translation>
    </message>
    <message>
        <source>%2 %1 indicator value linear interpolation</source>
        <translation>%2 линейной интерполяции значения индикатора (%1)</translation>
    </message>
    <message>
        <source>Change %1 refresh interval from %2 %3 to %4 %5</source>
        <translation>Изменение интервала обновления (%1) с %2 %3 на %4 %5</translation>
    </message>
    <message>
        <source>Display parameters</source>
        <translation>Параметры отображения</translation>
    </message>
    <message>
        <source>Add additional channel parameter</source>
        <translation>Добавить дополнительный параметр канала</translation>
    </message>
    <message>
        <source>Remove additional channel parameter</source>
        <translation>Удалить дополнительный параметр канала</translation>
    </message>
</context>
<context>
    <name>HLVisNumIndicatorsConfigWidget</name>
    <message>
        <source>Channels</source>
        <translation>Каналы</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Внешний вид</translation>
    </message>
</context>
<context>
    <name>HLVisNumIndicatorsGenConfigWidget</name>
    <message>
        <source>Title</source>
        <translation>Заголовок</translation>
    </message>
</context>
<context>
    <name>HLVisNumIndicatorsLabelAppearConfigWidget</name>
    <message>
        <source>%1 position change from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение положения (%1) с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%1 horizontal alignment change from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение горизонтального выравнивания %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Расположение</translation>
    </message>
    <message>
        <source>Horizontal Alignment</source>
        <translation>Горизонтальное выравнивание</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Стиль текста</translation>
    </message>
</context>
<context>
    <name>HLVisNumIndicatorsPanelAppearConfigWidget</name>
    <message>
        <source>Panel alignment</source>
        <translation>Выравнивание панели</translation>
    </message>
</context>
<context>
    <name>HLVisPushButtonAppearConfigWidget</name>
    <message>
        <source>Change %1 appearance variants event reference config</source>
        <translation>Изменение настройки событий вариантов внешнего вида %1</translation>
    </message>
    <message>
        <source>%1 default appearance</source>
        <translation>%1, внешний вид по умолчанию</translation>
    </message>
    <message>
        <source>%1 event &apos;%2&apos; appearance</source>
        <translation>%1, внешний вид события &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>HLVisPushButtonAppearVariantConfigWidget</name>
    <message>
        <source>Text Style</source>
        <translation>Стиль текста</translation>
    </message>
</context>
<context>
    <name>HLVisPushButtonConfigEventTypes</name>
    <message>
        <source>Push button click event</source>
        <translation>Нажатие кнопки</translation>
    </message>
</context>
<context>
    <name>HLVisPushButtonGenConfigWidget</name>
    <message>
        <source>%1 disable</source>
        <translation>блокировки %1</translation>
    </message>
    <message>
        <source>%1 click event custom name</source>
        <translation>имени события нажатия %1</translation>
    </message>
    <message>
        <source>Text variant configuration</source>
        <translation>Настройка вариантов текста</translation>
    </message>
    <message>
        <source>Disable Channel</source>
        <translation>Канал блокировки</translation>
    </message>
    <message>
        <source>Click Event Name</source>
        <translation>Имя события нажатия</translation>
    </message>
</context>
<context>
    <name>HLVisSwitchAppearConfig</name>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл</translation>
    </message>
</context>
<context>
    <name>HLVisSwitchAppearConfigWidget</name>
    <message>
        <source>%1 %2 state</source>
        <translation>%1, состояние «%2»</translation>
    </message>
    <message>
        <source>on</source>
        <translation>вкл.</translation>
    </message>
    <message>
        <source>off</source>
        <translation>выкл.</translation>
    </message>
    <message>
        <source>On State</source>
        <translation>Включённое состояние</translation>
    </message>
    <message>
        <source>Off State</source>
        <translation>Выключенное состояние</translation>
    </message>
</context>
<context>
    <name>HLVisSwitchConfigEventTypes</name>
    <message>
        <source>Switch activation</source>
        <translation>Включение переключателя</translation>
    </message>
</context>
<context>
    <name>HLVisSwitchGenConfigWidget</name>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл</translation>
    </message>
    <message>
        <source>Change %1 initial state from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение начального состояния %1 с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%1 force deactivate</source>
        <translation>принудительного выключения %1</translation>
    </message>
    <message>
        <source>%1 maximum activated interval</source>
        <translation>максимального времени включения %1</translation>
    </message>
    <message>
        <source>%1 activated event custom name</source>
        <translation>имени события включения %1</translation>
    </message>
    <message>
        <source>Force Deactivation Channel</source>
        <translation>Канал принудительного выключения</translation>
    </message>
    <message>
        <source>Maximum active time</source>
        <translation>Максимальное время включения</translation>
    </message>
    <message>
        <source>Activation Event Name</source>
        <translation>Имя события включения</translation>
    </message>
    <message>
        <source>Initial On</source>
        <translation>Включён при запуске</translation>
    </message>
</context>
<context>
    <name>HLVisSwitchStateConfigWidget</name>
    <message>
        <source>%1 background</source>
        <translation>фона %1</translation>
    </message>
    <message>
        <source>%1 disabled background</source>
        <translation>фона неактивного %1</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Background (en)</source>
        <translation>Фон (акт.)</translation>
    </message>
    <message>
        <source>Background (dis)</source>
        <translation>Фон (неакт.)</translation>
    </message>
    <message>
        <source>Text Style</source>
        <translation>Стиль текста</translation>
    </message>
</context>
<context>
    <name>HLVisTabbedElementConfigWidget</name>
    <message>
        <source>General</source>
        <translation>Общие</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Внешний вид</translation>
    </message>
</context>
<context>
    <name>HLVisTimePanelConfig</name>
    <message>
        <source>Time panel &apos;%1&apos; interval</source>
        <translation>интервала панели времени &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Time panel &apos;%1&apos; time</source>
        <translation>времени панели времени &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change time panel &apos;%1&apos; interval</source>
        <translation>Изменение интервала панели времени &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>HLVisTimePanelConfigWidget</name>
    <message>
        <source>Interval </source>
        <translation>Интервал </translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Time Display Format</source>
        <translation>Формат отображения времени</translation>
    </message>
</context>
<context>
    <name>HLVisTimePanelWidget</name>
    <message>
        <source>Backward</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Вперёд</translation>
    </message>
    <message>
        <source>Page backward</source>
        <translation>На страницу назад</translation>
    </message>
    <message>
        <source>Page forward</source>
        <translation>На страницу вперёд</translation>
    </message>
    <message>
        <source>Go to start</source>
        <translation>В начало</translation>
    </message>
    <message>
        <source>Go to end</source>
        <translation>В конец</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Всего</translation>
    </message>
</context>
<context>
    <name>HLVisualElementPlugin</name>
    <message>
        <source>Time control panel</source>
        <translation>Панель управления временем</translation>
    </message>
    <message>
        <source>Display current visible interval and elements to change it in dataview mode</source>
        <translation>Показывает текущий видимый интервал и элементы для его изменения в режиме просмотра данных</translation>
    </message>
    <message>
        <source>Elements group</source>
        <translation>Группа элементов</translation>
    </message>
    <message>
        <source>Panel for visual elemts grouping with border and title</source>
        <translation>Панель для группировки визуальных элементов с рамкой и заголовком</translation>
    </message>
    <message>
        <source>Numerical indicators panel</source>
        <translation>Панель цифровых индикаторов</translation>
    </message>
    <message>
        <source>Display current channels values in numerical indicators</source>
        <translation>Показывает текущие значения каналов на цифровых индикаторах</translation>
    </message>
    <message>
        <source>Text label</source>
        <translation>Текстовая надпись</translation>
    </message>
    <message>
        <source>Label with static text</source>
        <translation>Надпись с постоянным текстом</translation>
    </message>
    <message>
        <source>Numerical indicator</source>
        <translation>Цифровой индикатор</translation>
    </message>
    <message>
        <source>Display current channel value in numerical indicator</source>
        <translation>Показывает текущее значение канала на цифровом индикаторе</translation>
    </message>
    <message>
        <source>LED indicator</source>
        <translation>Светодиодный индикатор</translation>
    </message>
    <message>
        <source>Display current discrete channel value on led indicator</source>
        <translation>Показывает текущее значение дискретного канала на светодиодном индикаторе</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>Переключатель</translation>
    </message>
    <message>
        <source>Switch control for generate user event</source>
        <translation>Переключатель для формирования пользовательского события</translation>
    </message>
    <message>
        <source>Push button</source>
        <translation>Кнопка</translation>
    </message>
    <message>
        <source>Push button which generates event on click</source>
        <translation>Кнопка, формирующая событие при нажатии</translation>
    </message>
    <message>
        <source>Time graph</source>
        <translation>Временной график</translation>
    </message>
    <message>
        <source>Display time signals on plot</source>
        <translation>Показывает временные сигналы на графике</translation>
    </message>
    <message>
        <source>Spectrum graph</source>
        <translation>График спектра</translation>
    </message>
    <message>
        <source>Display spectrum amplitudes on plot</source>
        <translation>Показывает амплитуды спектра на графике</translation>
    </message>
</context>
<context>
    <name>HLXlsxError</name>
    <message>
        <source>Memory allocation failed</source>
        <translation>Ошибка выделения памяти</translation>
    </message>
    <message>
        <source>Output file creation error</source>
        <translation>Ошибка создания выходного файла</translation>
    </message>
    <message>
        <source>Temporary file creation error</source>
        <translation>Ошибка создания временного файла</translation>
    </message>
    <message>
        <source>Temporary file reading error</source>
        <translation>Ошибка чтения временного файла</translation>
    </message>
    <message>
        <source>Zip generic error during xlsx file creation</source>
        <translation>Общая ошибка zip при создании файла xlsx</translation>
    </message>
    <message>
        <source>Zip parameter error during xlsx file creation</source>
        <translation>Ошибка параметра zip при создании файла xlsx</translation>
    </message>
    <message>
        <source>Zip bad file error during xlsx file creation</source>
        <translation>Ошибка zip (неверный файл) при создании файла xlsx</translation>
    </message>
    <message>
        <source>Zip internal error during xlsx file creation</source>
        <translation>Внутренняя ошибка zip при создании файла xlsx</translation>
    </message>
    <message>
        <source>Zip sub file addition error during xlsx file creation</source>
        <translation>Ошибка zip при добавлении вложенного файла при создании файла xlsx</translation>
    </message>
    <message>
        <source>Zip close error during xlsx file creation</source>
        <translation>Ошибка zip при закрытии при создании файла xlsx</translation>
    </message>
    <message>
        <source>Feature is not currently supported</source>
        <translation>Функция в настоящее время не поддерживается</translation>
    </message>
    <message>
        <source>Null function parameter ignored</source>
        <translation>Пустой параметр функции проигнорирован</translation>
    </message>
    <message>
        <source>Function parameter validation error</source>
        <translation>Ошибка проверки параметра функции</translation>
    </message>
    <message>
        <source>Worksheet name exceeds Excel&apos;s limit of 31 characters</source>
        <translation>Имя листа превышает ограничение Excel в 31 символ</translation>
    </message>
    <message>
        <source>Worksheet name cannot contain invalid characters: &apos;[ ] : * ? / \&apos;</source>
        <translation>Имя листа не может содержать недопустимые символы: &apos;[ ] : * ? / \&apos;</translation>
    </message>
    <message>
        <source>Worksheet name cannot start or end with an apostrophe</source>
        <translation>Имя листа не может начинаться или заканчиваться апострофом</translation>
    </message>
    <message>
        <source>Worksheet name is already in use</source>
        <translation>Имя листа уже используется</translation>
    </message>
    <message>
        <source>Parameter exceeds Excel&apos;s limit of 32 characters</source>
        <translation>Параметр превышает ограничение Excel в 32 символа</translation>
    </message>
    <message>
        <source>Parameter exceeds Excel&apos;s limit of 128 characters</source>
        <translation>Параметр превышает ограничение Excel в 128 символов</translation>
    </message>
    <message>
        <source>Parameter exceeds Excel&apos;s limit of 255 characters</source>
        <translation>Параметр превышает ограничение Excel в 255 символов</translation>
    </message>
    <message>
        <source>String exceeds Excel&apos;s limit of 32767 characters</source>
        <translation>Строка превышает ограничение Excel в 32767 символов</translation>
    </message>
    <message>
        <source>Error finding internal string index</source>
        <translation>Ошибка поиска внутреннего индекса строки</translation>
    </message>
    <message>
        <source>Worksheet row or column index out of range</source>
        <translation>Индекс строки или столбца листа вне допустимого диапазона</translation>
    </message>
    <message>
        <source>Maximum hyperlink length (2079) exceeded</source>
        <translation>Превышена максимальная длина гиперссылки (2079)</translation>
    </message>
    <message>
        <source>Maximum number of worksheet URLs (65530) exceeded</source>
        <translation>Превышено максимальное число URL на листе (65530)</translation>
    </message>
    <message>
        <source>Couldn&apos;t read image dimensions or DPI</source>
        <translation>Не удалось прочитать размеры или DPI изображения</translation>
    </message>
    <message>
        <source>Excel workbook with filename %1 creation error</source>
        <translation>Ошибка создания книги Excel с именем файла %1</translation>
    </message>
    <message>
        <source>Excel workbook is not created</source>
        <translation>Книга Excel не создана</translation>
    </message>
    <message>
        <source>Excel worksheet &apos;%1&apos; creation error</source>
        <translation>Ошибка создания листа Excel &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Excel format &apos;%1&apos; creation error</source>
        <translation>Ошибка создания формата Excel &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Excel format with identificator &apos;%1&apos; already exists</source>
        <translation>Формат Excel с идентификатором &apos;%1&apos; уже существует</translation>
    </message>
    <message>
        <source>Unknown error. Code %1</source>
        <translation>Неизвестная ошибка. Код %1</translation>
    </message>
    <message>
        <source>Xlsx library error</source>
        <translation>Ошибка библиотеки xlsx</translation>
    </message>
    <message>
        <source>Invalid worksheet name &apos;%1&apos;</source>
        <translation>Недопустимое имя листа &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Write cell string error</source>
        <translation>Ошибка записи строки в ячейку</translation>
    </message>
    <message>
        <source>Write cell number error</source>
        <translation>Ошибка записи числа в ячейку</translation>
    </message>
    <message>
        <source>Write cell boolean error</source>
        <translation>Ошибка записи логического значения в ячейку</translation>
    </message>
</context>
<context>
    <name>MBX310ConfigAdcPage</name>
    <message>
        <source>Change device &apos;%1&apos; start mode</source>
        <translation>Изменение режима запуска устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; conversion mode</source>
        <translation>Изменение режима запуска преобразований устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Внутренний</translation>
    </message>
    <message>
        <source>START signal rise</source>
        <translation>По фронту сигнала START</translation>
    </message>
    <message>
        <source>START signal fall</source>
        <translation>По спаду сигнала START</translation>
    </message>
    <message>
        <source>SYN signal rise</source>
        <translation>По фронту сигнала SYN</translation>
    </message>
    <message>
        <source>SYN signal fall</source>
        <translation>По спаду сигнала SYN</translation>
    </message>
    <message>
        <source>Data acqusition start mode</source>
        <translation>Режим запуска сбора данных</translation>
    </message>
    <message>
        <source>Conversion start mode</source>
        <translation>Режим запуска преобразований</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>АЦП</translation>
    </message>
</context>
<context>
    <name>MBX310InfoWidget</name>
    <message>
        <source>MCU Version</source>
        <translation>Версия MCU</translation>
    </message>
</context>
<context>
    <name>MBX320ConfigAdcPage</name>
    <message>
        <source>Change device &apos;%1&apos; start mode</source>
        <translation>Изменение режима запуска устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; conversion mode</source>
        <translation>Изменение режима запуска преобразований устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; background measurement count</source>
        <translation>Изменение количества фоновых измерений устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; zero measurement mode</source>
        <translation>Изменение режима измерения нуля устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Внутренний</translation>
    </message>
    <message>
        <source>START signal rise</source>
        <translation>По фронту сигнала START</translation>
    </message>
    <message>
        <source>START signal fall</source>
        <translation>По спаду сигнала START</translation>
    </message>
    <message>
        <source>SYN signal rise</source>
        <translation>По фронту сигнала SYN</translation>
    </message>
    <message>
        <source>SYN signal fall</source>
        <translation>По спаду сигнала SYN</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Once on start</source>
        <translation>Однократно при запуске</translation>
    </message>
    <message>
        <source>Continually on operation</source>
        <translation>Непрерывно во время работы</translation>
    </message>
    <message>
        <source>Data acqusition start mode</source>
        <translation>Режим запуска сбора данных</translation>
    </message>
    <message>
        <source>Conversion start mode</source>
        <translation>Режим запуска преобразований</translation>
    </message>
    <message>
        <source>Zero measurement mode</source>
        <translation>Режим измерения нуля</translation>
    </message>
    <message>
        <source>Background channels count</source>
        <translation>Количество фоновых каналов</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>АЦП</translation>
    </message>
</context>
<context>
    <name>MBX320InfoWidget</name>
    <message>
        <source>MCU Version</source>
        <translation>Версия MCU</translation>
    </message>
</context>
<context>
    <name>MBX330ConfigAdcPage</name>
    <message>
        <source>Off (ACDC)</source>
        <translation>Выкл. (ACDC)</translation>
    </message>
    <message>
        <source>On (AC)</source>
        <translation>Вкл. (AC)</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; ADC frequency from %2 to %3 %4</source>
        <translation>Изменение частоты АЦП устройства &apos;%1&apos; с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; AC coupling mode from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение режима закрытого входа устройства &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>%1 device &apos;%2&apos; zero measurement mode</source>
        <translation>%1 режим измерения нуля устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Channel frequency</source>
        <translation>Частота канала</translation>
    </message>
    <message>
        <source>AC Coupling</source>
        <translation>Закрытый вход</translation>
    </message>
    <message>
        <source>Zero mode</source>
        <translation>Режим нуля</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>АЦП</translation>
    </message>
</context>
<context>
    <name>MBX330InfoWidget</name>
    <message>
        <source>MCU Version</source>
        <translation>Версия MCU</translation>
    </message>
</context>
<context>
    <name>MBX340ChannelUI</name>
    <message>
        <source>Off (ACDC)</source>
        <translation>Выкл. (ACDC)</translation>
    </message>
    <message>
        <source>On (AC)</source>
        <translation>Вкл. (AC)</translation>
    </message>
    <message>
        <source>Change device&apos;%1&apos; channel &apos;%2&apos; mode</source>
        <translation>Изменение режима канала &apos;%2&apos; устройства&apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device&apos;%1&apos; channel &apos;%2&apos; AC coupling mode</source>
        <translation>Изменение режима закрытого входа канала &apos;%2&apos; устройства&apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>MBX340ChannelsModel</name>
    <message>
        <source>AC Coupling</source>
        <translation>Закрытый вход</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
</context>
<context>
    <name>MBX340ConfigAdcPage</name>
    <message>
        <source>Change device &apos;%1&apos; ADC frequency from %2 to %3 %4</source>
        <translation>Изменение частоты АЦП устройства &apos;%1&apos; с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; adc data format</source>
        <translation>Изменение формата данных АЦП устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; current source value</source>
        <translation>Изменение тока источника устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>АЦП</translation>
    </message>
    <message>
        <source>Channel frequency</source>
        <translation>Частота канала</translation>
    </message>
    <message>
        <source>Data format</source>
        <translation>Формат данных</translation>
    </message>
    <message>
        <source>Current source value</source>
        <translation>Ток источника</translation>
    </message>
</context>
<context>
    <name>MBX340InfoWidget</name>
    <message>
        <source>PLD Version</source>
        <translation>Версия PLD</translation>
    </message>
    <message>
        <source>Support ICP</source>
        <translation>Поддержка ICP</translation>
    </message>
    <message>
        <source>Extended ICP LF band</source>
        <translation>Расширенная НЧ-полоса ICP</translation>
    </message>
</context>
<context>
    <name>MBX350ConfigAdcPage</name>
    <message>
        <source>Change device &apos;%1&apos; adc frequency</source>
        <translation>Изменение частоты АЦП устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; adc data format</source>
        <translation>Изменение формата данных АЦП устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; current source value</source>
        <translation>Изменение тока источника устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>АЦП</translation>
    </message>
    <message>
        <source>Channel frequency</source>
        <translation>Частота канала</translation>
    </message>
    <message>
        <source>Data format</source>
        <translation>Формат данных</translation>
    </message>
    <message>
        <source>Current source value</source>
        <translation>Ток источника</translation>
    </message>
</context>
<context>
    <name>MBX350InfoWidget</name>
    <message>
        <source>PLD Version</source>
        <translation>Версия PLD</translation>
    </message>
    <message>
        <source>FPGA Version</source>
        <translation>Версия ПЛИС</translation>
    </message>
    <message>
        <source>Board Revision</source>
        <translation>Ревизия платы</translation>
    </message>
    <message>
        <source>Support TEDS</source>
        <translation>Поддержка TEDS</translation>
    </message>
    <message>
        <source>Industrial</source>
        <translation>Индустриальное исполнение</translation>
    </message>
    <message>
        <source>Extended ICP LF band</source>
        <translation>Расширенная НЧ-полоса ICP</translation>
    </message>
</context>
<context>
    <name>MBX360ConfigAdcPage</name>
    <message>
        <source>ADC Channels</source>
        <translation>Каналы АЦП</translation>
    </message>
    <message>
        <source>Channel frequency</source>
        <translation>Частота канала</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>АЦП</translation>
    </message>
</context>
<context>
    <name>MBX360ConfigWidget</name>
    <message>
        <source>Change device &apos;%1&apos; adc frequency</source>
        <translation>Изменение частоты АЦП устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>MBX360InfoWidget</name>
    <message>
        <source>MCU Version</source>
        <translation>Версия МК</translation>
    </message>
    <message>
        <source>PLD Version</source>
        <translation>Версия PLD</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Слот %1</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Mezzanines:</source>
        <translation>Мезонины:</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Слот</translation>
    </message>
    <message>
        <source>Mezzanine</source>
        <translation>Мезонин</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Серийный номер</translation>
    </message>
</context>
<context>
    <name>MBX360ManualAddWidget</name>
    <message>
        <source>Mezzanines:</source>
        <translation>Мезонины:</translation>
    </message>
</context>
<context>
    <name>MBX360MezzaninesTypeModel</name>
    <message>
        <source>Slot</source>
        <translation>Слот</translation>
    </message>
    <message>
        <source>Mezzanine Type</source>
        <translation>Тип мезонина</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Слот %1</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
</context>
<context>
    <name>MBX370ChannelUI</name>
    <message>
        <source>Diff. voltage</source>
        <translation>Дифф. напряжение</translation>
    </message>
    <message>
        <source>Resistance</source>
        <translation>Сопротивление</translation>
    </message>
    <message>
        <source>Alternate res.</source>
        <translation>Сопр. перем. током</translation>
    </message>
    <message>
        <source>Change device&apos;%1&apos; channel &apos;%2&apos; mode</source>
        <translation>Изменение режима канала &apos;%2&apos; устройства&apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>MBX370ChannelsModel</name>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
</context>
<context>
    <name>MBX370ConfigAdcPage</name>
    <message>
        <source>Change device &apos;%1&apos; syncronization mode</source>
        <translation>Изменение режима синхронизации устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; autocalbration mode</source>
        <translation>Изменение режима автокалибровки устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Внутренний</translation>
    </message>
    <message>
        <source>Internal Master</source>
        <translation>Внутренний ведущий</translation>
    </message>
    <message>
        <source>External Slave</source>
        <translation>Внешний ведомый</translation>
    </message>
    <message>
        <source>Once on start</source>
        <translation>Однократно при запуске</translation>
    </message>
    <message>
        <source>Permanently on operation</source>
        <translation>Постоянно во время работы</translation>
    </message>
    <message>
        <source>Syncronization mode</source>
        <translation>Режим синхронизации</translation>
    </message>
    <message>
        <source>Autocalbration mode</source>
        <translation>Режим автокалибровки</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>АЦП</translation>
    </message>
</context>
<context>
    <name>MBX370InfoWidget</name>
    <message>
        <source>MCU Version</source>
        <translation>Версия MCU</translation>
    </message>
    <message>
        <source>PLD Version</source>
        <translation>Версия PLD</translation>
    </message>
</context>
<context>
    <name>MBX380ChannelUI</name>
    <message>
        <source>DC Coupled (ACDC)</source>
        <translation>Открытый вход (ACDC)</translation>
    </message>
    <message>
        <source>AC Coupled (AC only)</source>
        <translation>Закрытый вход (только AC)</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; channel &apos;%2&apos; mode to &apos;%3&apos;</source>
        <translation>Изменение режима канала &apos;%2&apos; устройства &apos;%1&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; channel &apos;%2&apos; analog synchronization high threshold value to %3 %4</source>
        <translation>Изменение верхнего порога аналоговой синхронизации канала &apos;%2&apos; устройства &apos;%1&apos; на %3 %4</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; channel &apos;%2&apos; analog synchronization low threshold value to %3 %4</source>
        <translation>Изменение нижнего порога аналоговой синхронизации канала &apos;%2&apos; устройства &apos;%1&apos; на %3 %4</translation>
    </message>
</context>
<context>
    <name>MBX380ChannelsModel</name>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Low Sync Threshold</source>
        <translation>Нижний порог синхронизации</translation>
    </message>
    <message>
        <source>High Sync Threshold</source>
        <translation>Верхний порог синхронизации</translation>
    </message>
</context>
<context>
    <name>MBX380ConfigAdcPage</name>
    <message>
        <source>Change device &apos;%1&apos; adc frequency</source>
        <translation>Изменение частоты АЦП устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; frame frequency</source>
        <translation>Изменение частоты кадров устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; frame size from %2 to %3 points</source>
        <translation>Изменение размера кадра устройства &apos;%1&apos; с %2 на %3 точек</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; history size from %2 to %3 points</source>
        <translation>Изменение размера предыстории устройства &apos;%1&apos; с %2 на %3 точек</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; syncronization mode</source>
        <translation>Изменение режима синхронизации устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; group work mode</source>
        <translation>Изменение режима групповой работы устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; interface transfer rate</source>
        <translation>Изменение скорости передачи по интерфейсу устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 keep-alive status periodic sending for device &apos;%2&apos;</source>
        <translation>%1 периодическую отправку статуса keep-alive для устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 write autosuspend for device &apos;%2&apos;</source>
        <translation>%1 автоприостановку записи для устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>device &apos;%1&apos; frame generation</source>
        <translation>генерации кадров устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Periodically</source>
        <translation>Периодически</translation>
    </message>
    <message>
        <source>Channel 1 rise</source>
        <translation>Фронт канала 1</translation>
    </message>
    <message>
        <source>Channel 1 fall</source>
        <translation>Спад канала 1</translation>
    </message>
    <message>
        <source>Channel 2 rise</source>
        <translation>Фронт канала 2</translation>
    </message>
    <message>
        <source>Channel 2 fall</source>
        <translation>Спад канала 2</translation>
    </message>
    <message>
        <source>SYNC IN rise</source>
        <translation>Фронт SYNC IN</translation>
    </message>
    <message>
        <source>SYNC IN fall</source>
        <translation>Спад SYNC IN</translation>
    </message>
    <message>
        <source>Programmatically</source>
        <translation>Программно</translation>
    </message>
    <message>
        <source>Сontinuous acquisition</source>
        <translation>Непрерывный сбор</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Ведущий</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>Ведомый</translation>
    </message>
    <message>
        <source>ADC Channels</source>
        <translation>Каналы АЦП</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>АЦП</translation>
    </message>
    <message>
        <source>Channel frequency</source>
        <translation>Частота канала</translation>
    </message>
    <message>
        <source>Syncronization</source>
        <translation>Синхронизация</translation>
    </message>
    <message>
        <source>Syncronization mode</source>
        <translation>Режим синхронизации</translation>
    </message>
    <message>
        <source>Group work</source>
        <translation>Групповая работа</translation>
    </message>
    <message>
        <source>Frame</source>
        <translation>Кадр</translation>
    </message>
    <message>
        <source>Frame size</source>
        <translation>Размер кадра</translation>
    </message>
    <message>
        <source>History size</source>
        <translation>Размер предыстории</translation>
    </message>
    <message>
        <source>Frame Frequency</source>
        <translation>Частота кадров</translation>
    </message>
    <message>
        <source>Frame transfer time</source>
        <translation>Время передачи кадра</translation>
    </message>
    <message>
        <source>Frame generation event</source>
        <translation>Событие генерации кадра</translation>
    </message>
    <message>
        <source>Miscellaneous </source>
        <translation>Разное</translation>
    </message>
    <message>
        <source>Interface transfer rate</source>
        <translation>Скорость передачи по интерфейсу</translation>
    </message>
    <message>
        <source>Keepalive sending</source>
        <translation>Отправка keep-alive</translation>
    </message>
    <message>
        <source>Write autosuspend</source>
        <translation>Автоприостановка записи</translation>
    </message>
    <message>
        <source>Kwords/s</source>
        <translation>Кслов/с</translation>
    </message>
</context>
<context>
    <name>MBX380InfoWidget</name>
    <message>
        <source>PLD Version</source>
        <translation>Версия PLD</translation>
    </message>
</context>
<context>
    <name>MBX390ChannelUI</name>
    <message>
        <source>Full bridge</source>
        <translation>Полный мост</translation>
    </message>
    <message>
        <source>Full or half bridge</source>
        <translation>Полный или полумост</translation>
    </message>
    <message>
        <source>Quarter bridge</source>
        <translation>Четверть моста</translation>
    </message>
    <message>
        <source>Quarter unbalanced</source>
        <translation>Четверть моста несбалансированная</translation>
    </message>
    <message>
        <source>Change device&apos;%1&apos; channel &apos;%2&apos; bridget type</source>
        <translation>Изменение типа моста канала &apos;%2&apos; устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>MBX390ChannelsModel</name>
    <message>
        <source>Bridge Type</source>
        <translation>Тип моста</translation>
    </message>
</context>
<context>
    <name>MBX390ConfigAdcPage</name>
    <message>
        <source>Change device &apos;%1&apos; data acquisition mode</source>
        <translation>Изменение режима сбора данных устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; reference voltage</source>
        <translation>Изменение опорного напряжения устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; calibration coefficient usage configuration</source>
        <translation>Изменение использования калибровочных коэффициентов устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; quarter bridge resistor configuration</source>
        <translation>Изменение резистора четверти моста устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 alternating reference voltage for device &apos;%2&apos;</source>
        <translation>%1 знакопеременного опорного напряжения для устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; FIR filter configuration</source>
        <translation>Изменение настройки КИХ-фильтра устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; IIR filter configuration</source>
        <translation>Изменение настройки БИХ-фильтра устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>ADC Channels</source>
        <translation>Каналы АЦП</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Reference volatage</source>
        <translation>Опорное напряжение</translation>
    </message>
    <message>
        <source>Alternating refrence voltage</source>
        <translation>Знакопеременное опорное напряжение</translation>
    </message>
    <message>
        <source>Use coefficients</source>
        <translation>Использовать коэффициенты</translation>
    </message>
    <message>
        <source>Quarter bridge resistor</source>
        <translation>Резистор четверти моста</translation>
    </message>
    <message>
        <source>Low pass FIR filter</source>
        <translation>ФНЧ КИХ-фильтр</translation>
    </message>
    <message>
        <source>AFC correction IIR filter</source>
        <translation>БИХ-фильтр коррекции АЧХ</translation>
    </message>
    <message>
        <source>Channel frequency</source>
        <translation>Частота канала</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>АЦП</translation>
    </message>
    <message>
        <source>4-Channel medium resolution</source>
        <translation>4 канала, среднее разрешение</translation>
    </message>
    <message>
        <source>4-Channel high resolution</source>
        <translation>4 канала, высокое разрешение</translation>
    </message>
    <message>
        <source>8-Channel high resolution</source>
        <translation>8 каналов, высокое разрешение</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Пользовательский</translation>
    </message>
    <message>
        <source>Not used</source>
        <comment>filter</comment>
        <translation>Не используется</translation>
    </message>
    <message>
        <source>Output freq %1 %3, Filter freq %2 %3</source>
        <translation>Выходная частота %1 %3, частота фильтра %2 %3</translation>
    </message>
    <message>
        <source>Not used</source>
        <comment>cbr coefs</comment>
        <translation>Не используется</translation>
    </message>
    <message>
        <source>Fabric calibration</source>
        <translation>Заводская калибровка</translation>
    </message>
    <message>
        <source>User tare</source>
        <translation>Пользовательская тарировка</translation>
    </message>
</context>
<context>
    <name>MBX390InfoWidget</name>
    <message>
        <source>BIOS Version</source>
        <translation>Версия BIOS</translation>
    </message>
</context>
<context>
    <name>MBX395ConfigAdcPage</name>
    <message>
        <source>%1 some background measurements for device &apos;%2&apos;</source>
        <translation>%1 некоторых фоновых измерений для устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 single channel mode for device &apos;%2&apos;</source>
        <translation>%1 одноканального режима для устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 using 16th channel for Uref measurement for device &apos;%2&apos;</source>
        <translation>%1 использования 16-го канала для измерения Uref для устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 using tare coefficients for device &apos;%2&apos;</source>
        <translation>%1 использования коэффициентов тарировки для устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change sensors supply current for device &apos;%1&apos;</source>
        <translation>Изменение тока питания датчиков устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 manual filter paremeters configuration for device &apos;%2&apos;</source>
        <translation>%1 ручной настройки параметров фильтра для устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change manual filter parameters for device &apos;%1&apos;</source>
        <translation>Изменение параметров фильтра вручную для устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Sensors supply current</source>
        <translation>Ток питания датчиков</translation>
    </message>
    <message>
        <source>Required commutation time</source>
        <translation>Требуемое время коммутации</translation>
    </message>
    <message>
        <source>Use channel 16 for Uref measurement</source>
        <translation>Использовать канал 16 для измерения Uref</translation>
    </message>
    <message>
        <source>Use tare coefficients</source>
        <translation>Использовать коэффициенты тарировки</translation>
    </message>
    <message>
        <source>Single-channel mode</source>
        <translation>Одноканальный режим</translation>
    </message>
    <message>
        <source>ADC Filter</source>
        <translation>Фильтр АЦП</translation>
    </message>
    <message>
        <source>Manual filter config</source>
        <translation>Ручная настройка фильтра</translation>
    </message>
    <message>
        <source>Filter type</source>
        <translation>Тип фильтра</translation>
    </message>
    <message>
        <source>ADC ODR</source>
        <translation>Частота выдачи АЦП</translation>
    </message>
    <message>
        <source>Result commutation time</source>
        <translation>Итоговое время коммутации</translation>
    </message>
    <message>
        <source>Background measurements</source>
        <translation>Фоновые измерения</translation>
    </message>
    <message>
        <source>Zero autocorrection</source>
        <translation>Автокоррекция нуля</translation>
    </message>
    <message>
        <source>Uref autocorrection</source>
        <translation>Автокоррекция Uref</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>АЦП</translation>
    </message>
    <message>
        <source>SINC5+SINC1</source>
        <translation>SINC5+SINC1</translation>
    </message>
    <message>
        <source>SINC3</source>
        <translation>SINC3</translation>
    </message>
    <message>
        <source>Enhanced 50/60 Hz</source>
        <translation>Улучшенный 50/60 Гц</translation>
    </message>
    <message>
        <source>Filter Notch</source>
        <translation>Режекция фильтра</translation>
    </message>
</context>
<context>
    <name>MBX395InfoWidget</name>
    <message>
        <source>FPGA Version</source>
        <translation>Версия ПЛИС</translation>
    </message>
</context>
<context>
    <name>MBX410InfoWidget</name>
    <message>
        <source>FPGA Version</source>
        <translation>Версия ПЛИС</translation>
    </message>
</context>
<context>
    <name>MBX410OutConfigPage</name>
    <message>
        <source>Change device &apos;%1&apos; generation mode</source>
        <translation>Изменение режима генерации устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; dac generation frequency</source>
        <translation>Изменение частоты генерации ЦАП устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 device &apos;%2&apos; external start</source>
        <translation>%1 внешнего запуска устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 device &apos;%2&apos; echo signal</source>
        <translation>%1 эхо-сигнала устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>DAC Channels</source>
        <translation>Каналы ЦАП</translation>
    </message>
    <message>
        <source>Generation Mode</source>
        <translation>Режим генерации</translation>
    </message>
    <message>
        <source>Generation Frequency</source>
        <translation>Частота генерации</translation>
    </message>
    <message>
        <source>External start synchronization</source>
        <translation>Синхронизация внешнего запуска</translation>
    </message>
    <message>
        <source>Echo signal</source>
        <translation>Эхо-сигнал</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Выход</translation>
    </message>
</context>
<context>
    <name>MBX420DacConfigWidget</name>
    <message>
        <source>DAC Channels</source>
        <translation>Каналы ЦАП</translation>
    </message>
</context>
<context>
    <name>MBX420DinConfigWidget</name>
    <message>
        <source>Discrete Inputs</source>
        <translation>Цифровые входы</translation>
    </message>
    <message>
        <source>Discrete Input Frequency</source>
        <translation>Частота цифровых входов</translation>
    </message>
</context>
<context>
    <name>MBX420DoutConfigWidget</name>
    <message>
        <source>Discrete outputs</source>
        <translation>Цифровые выходы</translation>
    </message>
</context>
<context>
    <name>MBX420InOutConfigPage</name>
    <message>
        <source>Change device &apos;%1&apos; generation mode</source>
        <translation>Изменение режима генерации устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; standard generation frequency to %2 %3</source>
        <translation>Изменение стандартной частоты генерации устройства &apos;%1&apos; на %2 %3</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; manual generation frequency to %2 %3</source>
        <translation>Изменение частоты генерации устройства &apos;%1&apos;, заданной вручную, на %2 %3</translation>
    </message>
    <message>
        <source>%2 device &apos;%1&apos; manual generation frequency setup</source>
        <translation>%2 ручной установки частоты генерации устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; synchronous start mode</source>
        <translation>Изменение режима синхронного запуска устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; slave synchronous start source</source>
        <translation>Изменение источника синхронного запуска ведомого устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Manual setup</source>
        <translation>Ручная установка</translation>
    </message>
    <message>
        <source>Generation Frequency</source>
        <translation>Частота генерации</translation>
    </message>
    <message>
        <source>Generation Mode</source>
        <translation>Режим генерации</translation>
    </message>
    <message>
        <source>Start Synchronization Mode</source>
        <translation>Режим синхронизации запуска</translation>
    </message>
    <message>
        <source>Slave Start Source</source>
        <translation>Источник запуска ведомого</translation>
    </message>
    <message>
        <source>Output and Input</source>
        <translation>Выход и вход</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>Внутренний</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Ведущий</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>Ведомый</translation>
    </message>
    <message>
        <source>DI2 rise</source>
        <translation>Фронт DI2</translation>
    </message>
    <message>
        <source>DI2 fall</source>
        <translation>Спад DI2</translation>
    </message>
</context>
<context>
    <name>MBX420InfoWidget</name>
    <message>
        <source>FPGA Version</source>
        <translation>Версия ПЛИС</translation>
    </message>
    <message>
        <source>PLD Version</source>
        <translation>Версия PLD</translation>
    </message>
</context>
<context>
    <name>MBX510InConfigPage</name>
    <message>
        <source>Discrete inputs</source>
        <translation>Дискретные входы</translation>
    </message>
    <message>
        <source>Input Frequency</source>
        <translation>Частота ввода</translation>
    </message>
    <message>
        <source>Discrete Input</source>
        <translation>Дискретный ввод</translation>
    </message>
</context>
<context>
    <name>MBX510InfoWidget</name>
    <message>
        <source>MCU Version</source>
        <translation>Версия MCU</translation>
    </message>
</context>
<context>
    <name>MBX520OutConfigPage</name>
    <message>
        <source>Discrete outputs</source>
        <translation>Дискретные выходы</translation>
    </message>
    <message>
        <source>Discrete Output</source>
        <translation>Дискретный вывод</translation>
    </message>
</context>
<context>
    <name>MBX530ConfigWidget</name>
    <message>
        <source>Change device &apos;%1&apos; port %2 direction</source>
        <translation>Изменение направления порта %2 устройства &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>MBX530InOutConfigPage</name>
    <message>
        <source>Discrete inputs</source>
        <translation>Дискретные входы</translation>
    </message>
    <message>
        <source>Discrete outputs</source>
        <translation>Дискретные выходы</translation>
    </message>
    <message>
        <source>Ports direction</source>
        <translation>Направление портов</translation>
    </message>
    <message>
        <source>Output and Input</source>
        <translation>Вывод и ввод</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Port %1</source>
        <translation>Порт %1</translation>
    </message>
</context>
<context>
    <name>MBX610ChannelUI</name>
    <message>
        <source>Rise</source>
        <translation>Нарастание</translation>
    </message>
    <message>
        <source>Fall</source>
        <translation>Спад</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; channel &apos;%2&apos; edge mode to &apos;%3&apos;</source>
        <translation>Изменение фронта счёта канала &apos;%2&apos; устройства &apos;%1&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; channel &apos;%2&apos; threshold range to %3</source>
        <translation>Изменение диапазона порогов канала &apos;%2&apos; устройства &apos;%1&apos; на %3</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; channel &apos;%2&apos; high threshold value to %3 %4</source>
        <translation>Изменение верхнего порога канала &apos;%2&apos; устройства &apos;%1&apos; на %3 %4</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; channel &apos;%2&apos; low threshold value to %3 %4</source>
        <translation>Изменение нижнего порога канала &apos;%2&apos; устройства &apos;%1&apos; на %3 %4</translation>
    </message>
</context>
<context>
    <name>MBX610ChannelsModel</name>
    <message>
        <source>Counting edge</source>
        <translation>Фронт счёта</translation>
    </message>
    <message>
        <source>Threshold Range</source>
        <translation>Диапазон порогов</translation>
    </message>
    <message>
        <source>Low Threshold</source>
        <translation>Нижний порог</translation>
    </message>
    <message>
        <source>High Threshold</source>
        <translation>Верхний порог</translation>
    </message>
</context>
<context>
    <name>MBX610ConfigAdcPage</name>
    <message>
        <source>%1 counter input channels for device &apos;%2&apos;</source>
        <translation>%1 счётные входные каналы устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 custom sampling frequency parametrs for device &apos;%2&apos;</source>
        <translation>%1 пользовательские параметры частоты дискретизации устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; sampling frequency to %2 %3</source>
        <translation>Изменение частоты дискретизации устройства &apos;%1&apos; на %2 %3</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; counters measurement period to %2 %3</source>
        <translation>Изменение периода измерения счётчиков устройства &apos;%1&apos; на %2 %3</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; frequency calculation period  to %2 %3</source>
        <translation>Изменение периода расчёта частоты устройства &apos;%1&apos; на %2 %3</translation>
    </message>
    <message>
        <source>ADC Channels</source>
        <translation>Каналы АЦП</translation>
    </message>
    <message>
        <source>Input counter channels enable</source>
        <translation>Разрешение счётных входных каналов</translation>
    </message>
    <message>
        <source>Custom sampling frequency</source>
        <translation>Пользовательская частота дискретизации</translation>
    </message>
    <message>
        <source>Sampling frequency</source>
        <translation>Частота дискретизации</translation>
    </message>
    <message>
        <source>Counters measurement period</source>
        <translation>Период измерения счётчиков</translation>
    </message>
    <message>
        <source>Frequency calculation period</source>
        <translation>Период расчёта частоты</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>АЦП</translation>
    </message>
</context>
<context>
    <name>MBX610InfoWidget</name>
    <message>
        <source>MCU Version</source>
        <translation>Версия МК</translation>
    </message>
    <message>
        <source>FPGA Version</source>
        <translation>Версия ПЛИС</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Слот %1</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
    <message>
        <source>Mezzanines:</source>
        <translation>Мезонины:</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Слот</translation>
    </message>
    <message>
        <source>Mezzanine</source>
        <translation>Мезонин</translation>
    </message>
</context>
<context>
    <name>MBX610ManualAddWidget</name>
    <message>
        <source>Mezzanines:</source>
        <translation>Мезонины:</translation>
    </message>
</context>
<context>
    <name>MBX610MezzaninesTypeModel</name>
    <message>
        <source>Slot</source>
        <translation>Слот</translation>
    </message>
    <message>
        <source>Mezzanine Type</source>
        <translation>Тип мезонина</translation>
    </message>
    <message>
        <source>Slot %1</source>
        <translation>Слот %1</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Пусто</translation>
    </message>
</context>
<context>
    <name>MBXConfigAdcPage</name>
    <message>
        <source>ADC Channels</source>
        <translation>Каналы АЦП</translation>
    </message>
</context>
<context>
    <name>MBXCrateInfoWidget</name>
    <message>
        <source>Firmware Version</source>
        <translation>Версия прошивки</translation>
    </message>
    <message>
        <source>FPGA Version</source>
        <translation>Версия ПЛИС</translation>
    </message>
    <message>
        <source>Bootloader Version</source>
        <translation>Версия загрузчика</translation>
    </message>
    <message>
        <source>Board Revision</source>
        <translation>Ревизия платы</translation>
    </message>
</context>
<context>
    <name>MBXCrateManualAddWidget</name>
    <message>
        <source>Crate Types</source>
        <translation>Типы крейтов</translation>
    </message>
    <message>
        <source>mbxd Service</source>
        <translation>Сервис mbxd</translation>
    </message>
</context>
<context>
    <name>MBXCrateServiceRefCfgWidget</name>
    <message>
        <source>Not specified</source>
        <translation>Не указан</translation>
    </message>
</context>
<context>
    <name>MBXCrateSyncConfigPage</name>
    <message>
        <source>%1 crate &apos;%2&apos; synchronization configuration</source>
        <translation>%1 настройку синхронизации крейта &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 crate &apos;%2&apos; SYNC connector digital outputs</source>
        <translation>%1 цифровые выходы разъёма SYNC крейта &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change crate &apos;%1&apos; DOUT%2 output mode</source>
        <translation>Изменить режим выхода DOUT%2 крейта &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change crate &apos;%1&apos; START marks mode</source>
        <translation>Изменить режим меток START крейта &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change crate &apos;%1&apos; SECOND marks mode</source>
        <translation>Изменить режим меток SECOND крейта &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 crate &apos;%2&apos; modules syncronous start by START mark</source>
        <translation>%1 синхронный запуск модулей крейта &apos;%2&apos; по метке START</translation>
    </message>
    <message>
        <source>Constant low level (logical zero)</source>
        <translation>Постоянный низкий уровень (логический ноль)</translation>
    </message>
    <message>
        <source>Constant high level (logical one)</source>
        <translation>Постоянный высокий уровень (логическая единица)</translation>
    </message>
    <message>
        <source>Translate DIGIN1 input state</source>
        <translation>Трансляция состояния входа DIGIN1</translation>
    </message>
    <message>
        <source>Translate DIGIN2 input state</source>
        <translation>Трансляция состояния входа DIGIN2</translation>
    </message>
    <message>
        <source>Translate START marks</source>
        <translation>Трансляция меток START</translation>
    </message>
    <message>
        <source>Translate SECOND marks</source>
        <translation>Трансляция меток SECOND</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выключено</translation>
    </message>
    <message>
        <source>Single-shot on start</source>
        <translation>Однократно при запуске</translation>
    </message>
    <message>
        <source>On DIGIN1 input signal rise</source>
        <translation>По фронту сигнала на входе DIGIN1</translation>
    </message>
    <message>
        <source>On DIGIN1 input signal fall</source>
        <translation>По спаду сигнала на входе DIGIN1</translation>
    </message>
    <message>
        <source>On DIGIN2 input signal rise</source>
        <translation>По фронту сигнала на входе DIGIN2</translation>
    </message>
    <message>
        <source>On DIGIN2 input signal fall</source>
        <translation>По спаду сигнала на входе DIGIN2</translation>
    </message>
    <message>
        <source>By crate periodic timer</source>
        <translation>По периодическому таймеру крейта</translation>
    </message>
    <message>
        <source>Synchromarks</source>
        <translation>Синхрометки</translation>
    </message>
    <message>
        <source>Crate Synchronization Control</source>
        <translation>Управление синхронизацией крейта</translation>
    </message>
    <message>
        <source>Enable Synchronization Configuration</source>
        <translation>Разрешить настройку синхронизации</translation>
    </message>
    <message>
        <source>SYNC connector outputs</source>
        <translation>Выходы разъёма SYNC</translation>
    </message>
    <message>
        <source>Enable outputs</source>
        <translation>Разрешить выходы</translation>
    </message>
    <message>
        <source>DIGOUT1 output mode</source>
        <translation>Режим выхода DIGOUT1</translation>
    </message>
    <message>
        <source>DIGOUT2 output mode</source>
        <translation>Режим выхода DIGOUT2</translation>
    </message>
    <message>
        <source>Synchromarks generation</source>
        <translation>Генерация синхрометок</translation>
    </message>
    <message>
        <source>START marks mode</source>
        <translation>Режим меток START</translation>
    </message>
    <message>
        <source>SECOND marks mode</source>
        <translation>Режим меток SECOND</translation>
    </message>
    <message>
        <source>Modules synchronous start</source>
        <translation>Синхронный запуск модулей</translation>
    </message>
    <message>
        <source>Start all modules by START mark</source>
        <translation>Запускать все модули по метке START</translation>
    </message>
</context>
<context>
    <name>MBXModuleManualAddWidget</name>
    <message>
        <source>Module modifications</source>
        <translation>Модификации модуля</translation>
    </message>
    <message>
        <source>Crate</source>
        <translation>Крейт</translation>
    </message>
    <message>
        <source>Slot</source>
        <translation>Слот</translation>
    </message>
</context>
<context>
    <name>MBXModuleSyncMarksConfigPage</name>
    <message>
        <source>%1 receive start on START mark for module &apos;%2&apos;</source>
        <translation>%1 начало приёма по метке START для модуля &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Synchromarks</source>
        <translation>Синхрометки</translation>
    </message>
    <message>
        <source>Synchromarks counters receive channels</source>
        <translation>Каналы приёма счётчиков синхрометок</translation>
    </message>
    <message>
        <source>Marks counter receive frequency</source>
        <translation>Частота приёма счётчиков меток</translation>
    </message>
    <message>
        <source>Start receive data on START mark</source>
        <translation>Начинать приём данных по метке START</translation>
    </message>
</context>
<context>
    <name>MBXOutPageForm</name>
    <message>
        <source>Asyncronous</source>
        <translation>Асинхронный</translation>
    </message>
    <message>
        <source>Syncronous Cycle</source>
        <translation>Синхронный циклический</translation>
    </message>
    <message>
        <source>Syncronous Stream</source>
        <translation>Синхронный потоковый</translation>
    </message>
</context>
<context>
    <name>MBXServiceInfoWidget</name>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
</context>
<context>
    <name>MBXServiceManualAddWidget</name>
    <message>
        <source>IP Connection Parameters</source>
        <translation>Параметры IP-подключения</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>Custom TCP port</source>
        <translation>Свой TCP-порт</translation>
    </message>
    <message>
        <source>TCP Port</source>
        <translation>TCP-порт</translation>
    </message>
</context>
<context>
    <name>MBXServiceModulesBufConfigPage</name>
    <message>
        <source>%1 service &apos;%2&apos; modules buffers configuration change</source>
        <translation>%1 изменение настройки буферов модулей сервиса &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change service &apos;%1&apos; modules send buffers size from %2 to %3 KWords</source>
        <translation>Изменить размер буферов передачи модулей сервиса &apos;%1&apos; с %2 на %3 Кслов</translation>
    </message>
    <message>
        <source>Change service &apos;%1&apos; modules receive buffers size from %2 to %3 KWords</source>
        <translation>Изменить размер буферов приёма модулей сервиса &apos;%1&apos; с %2 на %3 Кслов</translation>
    </message>
    <message>
        <source>Modules data buffers</source>
        <translation>Буферы данных модулей</translation>
    </message>
    <message>
        <source>Enable buffers confiuration change</source>
        <translation>Разрешить изменение настройки буферов</translation>
    </message>
    <message>
        <source>Send buffer size</source>
        <translation>Размер буфера передачи</translation>
    </message>
    <message>
        <source>Receive buffer size</source>
        <translation>Размер буфера приёма</translation>
    </message>
    <message>
        <source> KWords</source>
        <translation> Кслов</translation>
    </message>
</context>
<context>
    <name>P780DevicePlugin</name>
    <message>
        <source>Modifications</source>
        <translation>Модификации</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>Cu&amp;t</source>
        <translation>Вы&amp;резать</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Выделить всё</translation>
    </message>
</context>
<context>
    <name>QSwitchButton</name>
    <message>
        <source>On</source>
        <translation>Вкл</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл</translation>
    </message>
</context>
<context>
    <name>TableCopyAction</name>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Copy selected text</source>
        <translation>Копировать выделенный текст</translation>
    </message>
</context>
<context>
    <name>TableParameterBool</name>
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
    <name>Z780AdcChannelUI</name>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; ADC channel &apos;%2&apos; average from %3 to %4</source>
        <translation>Изменение усреднения канала АЦП &apos;%2&apos; устройства &apos;%1&apos; с %3 на %4</translation>
    </message>
</context>
<context>
    <name>Z780AdcChannelsModel</name>
    <message>
        <source>HW Avg</source>
        <translation>Аппар. усредн.</translation>
    </message>
</context>
<context>
    <name>Z780AdcConfigWidget</name>
    <message>
        <source>ADC Channels</source>
        <translation>Каналы АЦП</translation>
    </message>
    <message>
        <source>ADC</source>
        <translation>АЦП</translation>
    </message>
</context>
<context>
    <name>Z780BfConfigWidget</name>
    <message>
        <source>Firmware file</source>
        <translation>Файл прошивки</translation>
    </message>
    <message>
        <source>Blackfin DSP</source>
        <translation>Сигнальный процессор Blackfin</translation>
    </message>
    <message>
        <source>%1  device &apos;%2&apos; signal processor usage</source>
        <translation>%1  использование сигнального процессора устройства &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; signal processor firmware filename from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение файла прошивки сигнального процессора устройства &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
</context>
<context>
    <name>Z780BfFirmwareFileConfigWidget</name>
    <message>
        <source>%1 (*%2)</source>
        <translation>%1 (*%2)</translation>
    </message>
    <message>
        <source>Firmware file</source>
        <translation>Файл прошивки</translation>
    </message>
    <message>
        <source>Select blackfin firmware file</source>
        <translation>Выбор файла прошивки Blackfin</translation>
    </message>
</context>
<context>
    <name>Z780DOutConfigWidget</name>
    <message>
        <source>Discrete outputs</source>
        <translation>Дискретные выходы</translation>
    </message>
    <message>
        <source>Syncronous Mode</source>
        <translation>Синхронный режим</translation>
    </message>
    <message>
        <source>%1 device &apos;%2&apos; digital outputs synchronous mode</source>
        <translation>%1 синхронного режима цифровых выходов устройства &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>Z780DacChannelUI</name>
    <message>
        <source>%1 device &apos;%2&apos; channel &apos;%3&apos; synchronous mode</source>
        <translation>%1 синхронного режима канала &apos;%3&apos; устройства &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>Z780DacChannelsModel</name>
    <message>
        <source>Sync</source>
        <translation>Синхр.</translation>
    </message>
</context>
<context>
    <name>Z780DacConfigWidget</name>
    <message>
        <source>DAC Channels</source>
        <translation>Каналы ЦАП</translation>
    </message>
</context>
<context>
    <name>Z780DinConfigPullResistors</name>
    <message>
        <source>DI9-16 (Up)</source>
        <translation>DI9-16 (к питанию)</translation>
    </message>
    <message>
        <source>DI1-8 (Up)</source>
        <translation>DI1-8 (к питанию)</translation>
    </message>
    <message>
        <source>DI SYN1 (Up)</source>
        <translation>DI SYN1 (к питанию)</translation>
    </message>
    <message>
        <source>DI SYN2 (Up)</source>
        <translation>DI SYN2 (к питанию)</translation>
    </message>
    <message>
        <source>CONV_IN (Down)</source>
        <translation>CONV_IN (к земле)</translation>
    </message>
    <message>
        <source>START_IN (Down)</source>
        <translation>START_IN (к земле)</translation>
    </message>
</context>
<context>
    <name>Z780DinConfigWidget</name>
    <message>
        <source>Discrete Input</source>
        <translation>Цифровые входы</translation>
    </message>
    <message>
        <source>Discrete Input Frequency</source>
        <translation>Частота цифровых входов</translation>
    </message>
</context>
<context>
    <name>Z780DinPullResistorsConfigWidget</name>
    <message>
        <source>pull resistors</source>
        <translation>подтягивающих резисторов</translation>
    </message>
    <message>
        <source>pull resistor</source>
        <translation>подтягивающего резистора</translation>
    </message>
    <message>
        <source>%1 digital input %3 &apos;%2&apos;</source>
        <translation>%1 цифрового входа: %3 &apos;%2&apos;</translation>
    </message>
    <message>
        <source>Pull Resistors</source>
        <translation>Подтягивающие резисторы</translation>
    </message>
</context>
<context>
    <name>Z780IfaceSettingsDialog</name>
    <message>
        <source>Interface Settings</source>
        <translation>Настройки интерфейса</translation>
    </message>
    <message>
        <source>Read settings</source>
        <translation>Прочитать настройки</translation>
    </message>
    <message>
        <source>Read interface settings</source>
        <translation>Прочитать настройки интерфейса</translation>
    </message>
    <message>
        <source>Write settings</source>
        <translation>Записать настройки</translation>
    </message>
    <message>
        <source>%1, serial number %2, address %3</source>
        <translation>%1, серийный номер %2, адрес %3</translation>
    </message>
    <message>
        <source>Module interface settings are written successfully!</source>
        <translation>Настройки интерфейса модуля успешно записаны!</translation>
    </message>
    <message>
        <source>The device reference of the configuration was not changed: update it by hand to reach the device with its new settings.</source>
        <translation>Ссылка на устройство в конфигурации не изменена: обновите её вручную, чтобы обращаться к устройству с новыми настройками.</translation>
    </message>
    <message>
        <source>Cannot change the device reference to %1</source>
        <translation>Не удалось изменить ссылку на устройство на %1</translation>
    </message>
</context>
<context>
    <name>Z780IfaceSettingsReadTask</name>
    <message>
        <source>Read module interface settings</source>
        <translation>Чтение настроек интерфейса модуля</translation>
    </message>
    <message>
        <source>Cannot read device interface settings</source>
        <translation>Не удалось прочитать настройки интерфейса устройства</translation>
    </message>
</context>
<context>
    <name>Z780IfaceSettingsTask</name>
    <message>
        <source>Cannot open specified device</source>
        <translation>Не удалось открыть указанное устройство</translation>
    </message>
</context>
<context>
    <name>Z780IfaceSettingsWidget</name>
    <message>
        <source>Enable Ethernet Interface</source>
        <translation>Включить интерфейс Ethernet</translation>
    </message>
    <message>
        <source>Device IP Address</source>
        <translation>IP-адрес устройства</translation>
    </message>
    <message>
        <source>IP Subnet Mask</source>
        <translation>Маска подсети</translation>
    </message>
    <message>
        <source>IP Gateway</source>
        <translation>Шлюз</translation>
    </message>
    <message>
        <source>Get IP-parameters automatically</source>
        <translation>Получать IP-параметры автоматически</translation>
    </message>
    <message>
        <source>Device Instance Name</source>
        <translation>Сетевое имя устройства</translation>
    </message>
    <message>
        <source>Factory MAC-address</source>
        <translation>Заводской MAC-адрес</translation>
    </message>
    <message>
        <source>Enable user MAC-address</source>
        <translation>Использовать пользовательский MAC-адрес</translation>
    </message>
    <message>
        <source>User MAC-address</source>
        <translation>Пользовательский MAC-адрес</translation>
    </message>
    <message>
        <source>Set New Password</source>
        <translation>Установить новый пароль</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>Новый пароль</translation>
    </message>
    <message>
        <source>Repeat New Password</source>
        <translation>Повторите новый пароль</translation>
    </message>
    <message>
        <source>Additional Settings</source>
        <translation>Дополнительные настройки</translation>
    </message>
</context>
<context>
    <name>Z780IfaceSettingsWriteTask</name>
    <message>
        <source>Write module interface settings</source>
        <translation>Запись настроек интерфейса модуля</translation>
    </message>
    <message>
        <source>the device found has serial number %1, not %2</source>
        <translation>найденное устройство имеет серийный номер %1, а не %2</translation>
    </message>
    <message>
        <source>Cannot write device interface settings</source>
        <translation>Не удалось записать настройки интерфейса устройства</translation>
    </message>
</context>
<context>
    <name>Z780InfoWidget</name>
    <message>
        <source>PLDA Version</source>
        <translation>Версия PLDA</translation>
    </message>
    <message>
        <source>FPGA Version</source>
        <translation>Версия ПЛИС</translation>
    </message>
    <message>
        <source>MCU Version</source>
        <translation>Версия микроконтроллера</translation>
    </message>
    <message>
        <source>DAC</source>
        <translation>ЦАП</translation>
    </message>
    <message>
        <source>Galvanic decoupling</source>
        <translation>Гальваническая развязка</translation>
    </message>
    <message>
        <source>BlackFin</source>
        <translation>BlackFin</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>Industrial</source>
        <translation>Индустриальное исполнение</translation>
    </message>
</context>
<context>
    <name>Z780ManualAddNetSvcConfigWidget</name>
    <message>
        <source>Network Name Connection Parameters</source>
        <translation>Параметры подключения по сетевому имени</translation>
    </message>
    <message>
        <source>Device instance name</source>
        <translation>Сетевое имя устройства</translation>
    </message>
    <message>
        <source>Connection timeout</source>
        <translation>Таймаут подключения</translation>
    </message>
</context>
<context>
    <name>Z780ManualAddTCPIpAddrConfigWidget</name>
    <message>
        <source>IP Connection Parameters</source>
        <translation>Параметры подключения по IP</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP-адрес</translation>
    </message>
    <message>
        <source>Connection timeout</source>
        <translation>Параметры подключения по IP</translation>
    </message>
    <message>
        <source>Custom TCP ports</source>
        <translation>Свои TCP-порты</translation>
    </message>
    <message>
        <source>Commands TCP Port</source>
        <translation>TCP-порт команд</translation>
    </message>
    <message>
        <source>Data TCP Port</source>
        <translation>TCP-порт данных</translation>
    </message>
</context>
<context>
    <name>Z780ManualAddWidget</name>
    <message>
        <source>USB by device serial</source>
        <translation>USB по серийному номеру</translation>
    </message>
    <message>
        <source>Ethernet by IP Address</source>
        <translation>Ethernet по IP-адресу</translation>
    </message>
    <message>
        <source>Ethernet by network name</source>
        <translation>Ethernet по сетевому имени</translation>
    </message>
    <message>
        <source>Modifications</source>
        <translation>Модификации</translation>
    </message>
    <message>
        <source>Connection Method</source>
        <translation>Модификации</translation>
    </message>
</context>
<context>
    <name>Z780MiscConfigWidget</name>
    <message>
        <source>Change device &apos;%1&apos; external devices power source range from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение диапазона источника питания внешних устройств устройства &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>External devices supply source</source>
        <translation>Источник питания внешних устройств</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Разное</translation>
    </message>
</context>
<context>
    <name>Z780OutConfigWidget</name>
    <message>
        <source>Output</source>
        <translation>Вывод</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; out generation frequency from %2 to %3 %4</source>
        <translation>Изменение частоты генерации вывода устройства &apos;%1&apos; с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; output generation mode</source>
        <translation>Изменение режима генерации вывода устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Syncronous Output</source>
        <translation>Синхронный вывод</translation>
    </message>
    <message>
        <source>Generation Frequency</source>
        <translation>Частота генерации</translation>
    </message>
    <message>
        <source>Generation Mode</source>
        <translation>Режим генерации</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation>Циклический</translation>
    </message>
    <message>
        <source>Stream</source>
        <translation>Потоковый</translation>
    </message>
</context>
<context>
    <name>Z780PasswordDialog</name>
    <message>
        <source>Settings change password</source>
        <translation>Пароль изменения настроек</translation>
    </message>
    <message>
        <source>Device: %1</source>
        <translation>Устройство: %1</translation>
    </message>
    <message>
        <source>Enter password to write new device interface settings.</source>
        <translation>Введите пароль для записи новых настроек интерфейса устройства.</translation>
    </message>
    <message>
        <source>(leave empty string if password not set)</source>
        <translation>(оставьте строку пустой, если пароль не установлен)</translation>
    </message>
</context>
<context>
    <name>Z780SyncConfigWidget</name>
    <message>
        <source>Change device &apos;%1&apos; reference frequency mode from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение режима опорной частоты устройства &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; start mode from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение режима запуска устройства &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; internal reference frequency</source>
        <translation>Изменение внутренней опорной частоты устройства &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; external reference frequency from %2 to %3 Hz</source>
        <translation>Изменение внешней опорной частоты устройства &apos;%1&apos; с %2 на %3 Гц</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; analog synchronization channel number from %2 to %3</source>
        <translation>Изменение номера канала аналоговой синхронизации устройства &apos;%1&apos; с %2 на %3</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; analog synchronization channel mode from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение режима канала аналоговой синхронизации устройства &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; analog synchronization threshold from %2 to %3 %4</source>
        <translation>Изменение порога аналоговой синхронизации устройства &apos;%1&apos; с %2 на %3 %4</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; TRIG synchronization line io mode from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение режима линии синхронизации TRIG устройства &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; INT synchronization line io mode from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение режима линии синхронизации INT устройства &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Change device &apos;%1&apos; analog synchronization channel range from &apos;%2&apos; to &apos;%3&apos;</source>
        <translation>Изменение диапазона канала аналоговой синхронизации устройства &apos;%1&apos; с &apos;%2&apos; на &apos;%3&apos;</translation>
    </message>
    <message>
        <source>Sync Mode</source>
        <translation>Режим синхронизации</translation>
    </message>
    <message>
        <source>Reference frequency</source>
        <translation>Опорная частота</translation>
    </message>
    <message>
        <source>Sync frequency mode</source>
        <translation>Источник опорной частоты</translation>
    </message>
    <message>
        <source>Sync start mode</source>
        <translation>Режим запуска</translation>
    </message>
    <message>
        <source>Analog Sync</source>
        <translation>Аналоговая синхронизация</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>Канал</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Диапазон</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Порог</translation>
    </message>
    <message>
        <source>Sync IO modes</source>
        <translation>Режимы линий синхронизации</translation>
    </message>
    <message>
        <source>TRIG</source>
        <translation>TRIG</translation>
    </message>
    <message>
        <source>INT</source>
        <translation>INT</translation>
    </message>
</context>
<context>
    <name>Z780SyncIoModes</name>
    <message>
        <source>Input</source>
        <translation>Вход</translation>
    </message>
    <message>
        <source>Output reference frequency</source>
        <translation>Выход опорной частоты</translation>
    </message>
    <message>
        <source>Output start signal</source>
        <translation>Выход сигнала запуска</translation>
    </message>
</context>
<context>
    <name>Z780SyncModes</name>
    <message>
        <source>Internal</source>
        <translation>Внутренний</translation>
    </message>
    <message>
        <source>From External Master</source>
        <translation>От внешнего ведущего</translation>
    </message>
    <message>
        <source>SYN1 Rise</source>
        <translation>SYN1 фронт</translation>
    </message>
    <message>
        <source>SYN1 Fall</source>
        <translation>SYN1 спад</translation>
    </message>
    <message>
        <source>SYN2 Rise</source>
        <translation>SYN2 фронт</translation>
    </message>
    <message>
        <source>SYN2 Fall</source>
        <translation>SYN2 спад</translation>
    </message>
    <message>
        <source>TRIG Rise</source>
        <translation>TRIG фронт</translation>
    </message>
    <message>
        <source>TRIG Fall</source>
        <translation>TRIG спад</translation>
    </message>
    <message>
        <source>INT Rise</source>
        <translation>INT фронт</translation>
    </message>
    <message>
        <source>INT Fall</source>
        <translation>INT спад</translation>
    </message>
    <message>
        <source>ADC Channel Rise</source>
        <translation>Канал АЦП: фронт</translation>
    </message>
    <message>
        <source>ADC Channel Fall</source>
        <translation>Канал АЦП: спад</translation>
    </message>
    <message>
        <source>ADC Channel Above</source>
        <translation>Канал АЦП: выше порога</translation>
    </message>
    <message>
        <source>ADC Channel Under</source>
        <translation>Канал АЦП: ниже порога</translation>
    </message>
</context>
</TS>
