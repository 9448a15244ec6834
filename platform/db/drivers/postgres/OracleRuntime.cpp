/*
 * Builds one SQL script of helper functions that give PostgreSQL Oracle's results, and runs it on
 * a session in a single transaction. The functions are overloaded by argument type, so the server
 * picks number, text or date behaviour when a call is resolved. Texts pass through the number or
 * date readers first, and numbers become text through one shared writer. Date arithmetic turns
 * days into seconds: a timestamp plus 1.5 adds round(1.5 * 86400) = 129600 seconds, or 36 hours,
 * and subtracting the two dates gives 129600 / 86400 = 1.5 again. Errors are raised with an
 * SQLSTATE and an ORA- message.
 */
#include "OracleRuntime.h"

#include "PgError.h"
#include "PgResult.h"

namespace db::postgres {

namespace {

// One text, sent at once. Every function sets no search path of its own:
// they name only pg_catalog's functions, which always come first.
const char* const RuntimeSql = R"SQL(
SET LOCAL client_min_messages = warning;

-- TO_NUMBER of a text: Oracle's error for one that is no number.
CREATE FUNCTION pg_temp.orvek_to_number(v text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF v IS NULL THEN
        RETURN NULL;
    END IF;
    IF trim(v) !~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$' THEN
        RAISE EXCEPTION USING ERRCODE = '22P02', MESSAGE = 'ORA-01722: invalid number';
    END IF;
    IF abs(trim(v)::numeric) >= 1e126 THEN
        RAISE EXCEPTION USING ERRCODE = '22003', MESSAGE = 'ORA-01426: numeric overflow';
    END IF;
    RETURN trim(v)::numeric;
END $$;
CREATE FUNCTION pg_temp.orvek_to_number(v numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

-- DATE + n and n + DATE: n days, fractions being hours, minutes, seconds.
CREATE FUNCTION pg_temp.orvek_days(n numeric) RETURNS interval
LANGUAGE sql IMMUTABLE AS $$ SELECT make_interval(secs => round(n * 86400)::float8) $$;
CREATE FUNCTION pg_temp.orvek_add(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a + b $$;
CREATE FUNCTION pg_temp.orvek_add(a timestamp, b numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT a + pg_temp.orvek_days(b) $$;
CREATE FUNCTION pg_temp.orvek_add(a numeric, b timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT b + pg_temp.orvek_days(a) $$;
-- Text (a literal or a NULL of no type) is read as a number, as Oracle does.
CREATE FUNCTION pg_temp.orvek_add(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.orvek_to_number(a) + b $$;
CREATE FUNCTION pg_temp.orvek_add(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a + pg_temp.orvek_to_number(b) $$;
CREATE FUNCTION pg_temp.orvek_add(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.orvek_to_number(a) + pg_temp.orvek_to_number(b) $$;
CREATE FUNCTION pg_temp.orvek_add(a timestamp, b text) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT a + pg_temp.orvek_days(pg_temp.orvek_to_number(b)) $$;
CREATE FUNCTION pg_temp.orvek_add(a text, b timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT b + pg_temp.orvek_days(pg_temp.orvek_to_number(a)) $$;

CREATE FUNCTION pg_temp.orvek_add(a timestamp, b timestamp) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    RAISE EXCEPTION USING ERRCODE = '42883', MESSAGE = 'ORA-00975: date + date not allowed';
END $$;

-- DATE - n is a DATE; DATE - DATE the days between them, fractional.
CREATE FUNCTION pg_temp.orvek_subtract(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a - b $$;
CREATE FUNCTION pg_temp.orvek_subtract(a timestamp, b numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT a - pg_temp.orvek_days(b) $$;
CREATE FUNCTION pg_temp.orvek_subtract(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trim_scale(round(extract(epoch FROM a - b) / 86400, 10)) $$;
CREATE FUNCTION pg_temp.orvek_subtract(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.orvek_to_number(a) - b $$;
CREATE FUNCTION pg_temp.orvek_subtract(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a - pg_temp.orvek_to_number(b) $$;
CREATE FUNCTION pg_temp.orvek_subtract(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.orvek_to_number(a) - pg_temp.orvek_to_number(b) $$;
CREATE FUNCTION pg_temp.orvek_subtract(a timestamp, b text) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT a - pg_temp.orvek_days(pg_temp.orvek_to_number(b)) $$;

-- What || makes of a value: numbers and dates written as Oracle writes them
-- (.5, not 0.5; dates in the day/month/year form).
CREATE FUNCTION pg_temp.orvek_text(v text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;
CREATE FUNCTION pg_temp.orvek_text(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT regexp_replace(trim_scale(v)::text, '^(-?)0\.', '\1.') $$;
CREATE FUNCTION pg_temp.orvek_text(v timestamp) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT to_char(v, 'DD/MM/YYYY') $$;

-- TRUNC of a number or of a date (to the day, or to the unit named).
CREATE FUNCTION pg_temp.orvek_trunc(v numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(v) $$;
CREATE FUNCTION pg_temp.orvek_trunc(v numeric, places integer) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(v, places) $$;
CREATE FUNCTION pg_temp.orvek_trunc(v timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT date_trunc('day', v) $$;
CREATE FUNCTION pg_temp.orvek_trunc(v timestamp, unit text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    CASE upper(unit)
    WHEN 'DD', 'DDD', 'J' THEN RETURN date_trunc('day', v);
    WHEN 'MM', 'MON', 'MONTH', 'RM' THEN RETURN date_trunc('month', v);
    WHEN 'YYYY', 'YYY', 'YY', 'Y', 'YEAR', 'SYYYY', 'SYEAR' THEN RETURN date_trunc('year', v);
    WHEN 'Q' THEN RETURN date_trunc('quarter', v);
    WHEN 'HH', 'HH12', 'HH24' THEN RETURN date_trunc('hour', v);
    WHEN 'MI' THEN RETURN date_trunc('minute', v);
    WHEN 'IW' THEN RETURN date_trunc('week', v);
    ELSE RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'ORA-01899: bad precision specifier';
    END CASE;
END $$;

-- TO_DATE: the text read field by field against its mask, each failure in
-- Oracle's words. Masks with month or day names go to the server's reader.
CREATE FUNCTION pg_temp.orvek_to_date(v text, mask text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    m text := upper(mask);
    fields text[] := ARRAY['HH24', 'HH12', 'SYYYY', 'YYYY', 'RRRR', 'DDD', 'DD', 'MM', 'YY', 'RR', 'HH', 'MI', 'SS'];
    widths integer[] := ARRAY[2, 2, 4, 4, 4, 3, 2, 2, 2, 4, 2, 2, 2];
    mi integer := 1;
    ti integer := 1;
    k integer;
    matched boolean;
    digits text;
    year integer := extract(year FROM current_date);
    month integer := 1;
    day integer := 1;
    hour integer := 0;
    minute integer := 0;
    second integer := 0;
BEGIN
    IF v IS NULL OR mask IS NULL THEN
        RETURN NULL;
    END IF;
    IF m ~ '(MON|DAY|DY|AM|PM|A\.M\.|P\.M\.|J)' THEN
        RETURN to_timestamp(v, m)::timestamp(0);
    END IF;
    WHILE mi <= length(m) LOOP
        matched := false;
        FOR k IN 1 .. array_length(fields, 1) LOOP
            IF substr(m, mi, length(fields[k])) = fields[k] THEN
                digits := substring(substr(v, ti) FROM '^[0-9]{1,' || widths[k] || '}');
                IF digits IS NULL THEN
                    RAISE EXCEPTION USING ERRCODE = '22007',
                        MESSAGE = 'ORA-01858: a non-numeric character was found where a numeric was expected';
                END IF;
                CASE fields[k]
                WHEN 'YYYY', 'RRRR', 'SYYYY' THEN year := digits::integer;
                WHEN 'YY' THEN year := year - year % 100 + digits::integer;
                WHEN 'RR' THEN
                    -- A year written in full is taken as it is; two digits
                    -- fall in the century that puts them nearest to now.
                    IF length(digits) <= 2 THEN
                        year := year - year % 100 + digits::integer
                                + CASE WHEN digits::integer < 50 AND year % 100 >= 50 THEN 100
                                       WHEN digits::integer >= 50 AND year % 100 < 50 THEN -100
                                       ELSE 0 END;
                    ELSE
                        year := digits::integer;
                    END IF;
                WHEN 'MM' THEN month := digits::integer;
                WHEN 'DD' THEN day := digits::integer;
                WHEN 'HH24', 'HH', 'HH12' THEN hour := digits::integer;
                WHEN 'MI' THEN minute := digits::integer;
                WHEN 'SS' THEN second := digits::integer;
                ELSE NULL;
                END CASE;
                mi := mi + length(fields[k]);
                ti := ti + length(digits);
                matched := true;
                EXIT;
            END IF;
        END LOOP;
        IF NOT matched THEN
            IF substr(m, mi, 1) ~ '[A-Z0-9]' THEN
                RAISE EXCEPTION USING ERRCODE = '22007', MESSAGE = 'ORA-01821: date format not recognized';
            END IF;
            IF substr(v, ti, 1) ~ '[A-Za-z0-9]' OR substr(v, ti, 1) = '' THEN
                RAISE EXCEPTION USING ERRCODE = '22007', MESSAGE = 'ORA-01861: literal does not match format string';
            END IF;
            mi := mi + 1;
            ti := ti + 1;
        END IF;
    END LOOP;
    IF ti <= length(v) THEN
        RAISE EXCEPTION USING ERRCODE = '22007', MESSAGE = 'ORA-01830: date format picture ends before converting entire input string';
    END IF;
    IF year < 1 OR year > 9999 THEN
        RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
    END IF;
    IF month < 1 OR month > 12 THEN
        RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = 'ORA-01843: not a valid month';
    END IF;
    IF day < 1 OR day > 31 THEN
        RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = 'ORA-01847: day of month must be between 1 and last day of month';
    END IF;
    IF day > extract(day FROM make_date(year, month, 1) + interval '1 month' - interval '1 day') THEN
        RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = 'ORA-01839: date not valid for month specified';
    END IF;
    IF hour > 23 THEN
        RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = 'ORA-01850: hour must be between 0 and 23';
    END IF;
    IF minute > 59 THEN
        RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = 'ORA-01851: minutes must be between 0 and 59';
    END IF;
    IF second > 59 THEN
        RAISE EXCEPTION USING ERRCODE = '22008', MESSAGE = 'ORA-01852: seconds must be between 0 and 59';
    END IF;
    RETURN make_timestamp(year, month, day, hour, minute, second);
END $$;
CREATE FUNCTION pg_temp.orvek_to_date(v timestamp, mask text) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;
CREATE FUNCTION pg_temp.orvek_to_date(v text) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.orvek_to_date(v, 'DD/MM/YYYY') $$;

-- TO_CHAR of a date with no mask, of a number, of a text.
CREATE FUNCTION pg_temp.orvek_to_char(v timestamp) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT to_char(v, 'DD/MM/YYYY') $$;
-- Oracle's FM holds for the rest of the mask (until the next FM), the
-- server's for the next element only: each element in fill mode gets its own.
CREATE FUNCTION pg_temp.orvek_fill_mode_mask(mask text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    pieces text[];
    result text := '';
BEGIN
    IF mask IS NULL OR strpos(upper(mask), 'FM') = 0 OR strpos(mask, '"') > 0 THEN
        RETURN mask;
    END IF;
    pieces := regexp_split_to_array(mask, 'FM', 'i');
    FOR k IN 1 .. array_length(pieces, 1) LOOP
        IF k % 2 = 0 THEN
            result := result || regexp_replace(pieces[k],
                '(YYYY|YYY|YY|RRRR|RR|Y|MONTH|MON|MM|DDD|DD|DY|DAY|D|HH24|HH12|HH|MI|SS|WW|IW|Q|J)', 'FM\1', 'gi');
        ELSE
            result := result || pieces[k];
        END IF;
    END LOOP;
    RETURN result;
END $$;
CREATE FUNCTION pg_temp.orvek_to_char(v timestamp, mask text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(to_char(v, pg_temp.orvek_fill_mode_mask(mask)), '') $$;
CREATE FUNCTION pg_temp.orvek_to_char(v numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.orvek_text(v) $$;
-- A number mask keeps the sign's position, blank for a positive number.
CREATE FUNCTION pg_temp.orvek_to_char(v numeric, mask text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(to_char(v, mask), '') $$;
CREATE FUNCTION pg_temp.orvek_to_char(v text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT v $$;

-- ADD_MONTHS: the same day, or the month's last day when the date is the
-- last of its month or the day does not exist in the month reached.
CREATE FUNCTION pg_temp.orvek_add_months(v timestamp, months numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN v = date_trunc('month', v) + interval '1 month' - interval '1 day' + (v - date_trunc('day', v))
                THEN date_trunc('month', v + make_interval(months => trunc(months)::integer))
                     + interval '1 month' - interval '1 day' + (v - date_trunc('day', v))
                ELSE v + make_interval(months => trunc(months)::integer) END
$$;

CREATE FUNCTION pg_temp.orvek_last_day(v timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
    SELECT date_trunc('month', v) + interval '1 month' - interval '1 day' + (v - date_trunc('day', v))
$$;

-- MONTHS_BETWEEN: whole for the same day of the month or two last days,
-- else the rest counted in 31-day months.
CREATE FUNCTION pg_temp.orvek_months_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN extract(day FROM a) = extract(day FROM b)
                  OR (a::date = pg_temp.orvek_last_day(a)::date AND b::date = pg_temp.orvek_last_day(b)::date)
                THEN ((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b))::numeric
                ELSE ((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b))::numeric
                     + (extract(epoch FROM (a - date_trunc('month', a))) - extract(epoch FROM (b - date_trunc('month', b))))
                       / (31 * 86400)::numeric END
$$;

-- NEXT_DAY: the first day named after the date, the day named in English or
-- Portuguese, in full or by its first three letters.
CREATE FUNCTION pg_temp.orvek_next_day(v timestamp, day_name text) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    name text := upper(translate(trim(day_name), 'áàâãéêíóôõúçÁÀÂÃÉÊÍÓÔÕÚÇ', 'aaaaeeiooouCAAAAEEIOOOUC'));
    wanted integer;
BEGIN
    wanted := CASE
        WHEN left(name, 3) IN ('SUN', 'DOM') THEN 0
        WHEN left(name, 3) IN ('MON', 'SEG') THEN 1
        WHEN left(name, 3) IN ('TUE', 'TER') THEN 2
        WHEN left(name, 3) IN ('WED', 'QUA') THEN 3
        WHEN left(name, 3) IN ('THU', 'QUI') THEN 4
        WHEN left(name, 3) IN ('FRI', 'SEX') THEN 5
        WHEN left(name, 3) IN ('SAT', 'SAB') THEN 6
    END;
    IF wanted IS NULL THEN
        RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'ORA-01846: not a valid day of the week';
    END IF;
    RETURN v + make_interval(days => ((wanted - extract(dow FROM v)::integer + 6) % 7) + 1);
END $$;

-- INSTR with a start (negative: from the end, searching backwards) and the
-- occurrence wanted.
CREATE FUNCTION pg_temp.orvek_instr(v text, part text, start integer DEFAULT 1, occurrence integer DEFAULT 1)
RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    position integer;
    found integer := 0;
BEGIN
    IF v IS NULL OR part IS NULL OR start IS NULL OR occurrence IS NULL THEN
        RETURN NULL;
    END IF;
    IF occurrence < 1 THEN
        RAISE EXCEPTION USING ERRCODE = '22023',
            MESSAGE = 'ORA-01428: argument ''' || occurrence || ''' is out of range';
    END IF;
    IF start = 0 THEN
        RETURN 0;
    END IF;
    IF start > 0 THEN
        position := start;
        WHILE position <= length(v) - length(part) + 1 LOOP
            IF substr(v, position, length(part)) = part THEN
                found := found + 1;
                IF found = occurrence THEN RETURN position; END IF;
            END IF;
            position := position + 1;
        END LOOP;
    ELSE
        position := length(v) + start + 1;
        IF position > length(v) - length(part) + 1 THEN
            position := length(v) - length(part) + 1;
        END IF;
        WHILE position >= 1 LOOP
            IF substr(v, position, length(part)) = part THEN
                found := found + 1;
                IF found = occurrence THEN RETURN position; END IF;
            END IF;
            position := position - 1;
        END LOOP;
    END IF;
    RETURN 0;
END $$;

-- LPAD and RPAD of a text or a number: to the width, cut when longer; an
-- empty result is NULL.
CREATE FUNCTION pg_temp.orvek_lpad(v text, width numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(lpad(v, trunc(width)::integer, fill), '') $$;
CREATE FUNCTION pg_temp.orvek_lpad(v numeric, width numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(lpad(pg_temp.orvek_text(v), trunc(width)::integer, fill), '') $$;
CREATE FUNCTION pg_temp.orvek_rpad(v text, width numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(rpad(v, trunc(width)::integer, fill), '') $$;
CREATE FUNCTION pg_temp.orvek_rpad(v numeric, width numeric, fill text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(rpad(pg_temp.orvek_text(v), trunc(width)::integer, fill), '') $$;

-- SUBSTR: a negative start counts from the end (before the first
-- character: nothing); a start of 0 is 1.
CREATE FUNCTION pg_temp.orvek_substr(v text, start integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(CASE WHEN start < -length(v) THEN NULL
                       WHEN start < 0 THEN right(v, -start)
                       ELSE substr(v, greatest(start, 1)) END, '')
$$;
CREATE FUNCTION pg_temp.orvek_substr(v text, start integer, count integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(CASE WHEN count < 1 OR start < -length(v) THEN NULL
                       WHEN start < 0 THEN left(right(v, -start), count)
                       ELSE substr(v, greatest(start, 1), count) END, '')
$$;

-- REPLACE: a NULL search leaves the text as it is, a NULL (or left out)
-- replacement removes what was searched for; nothing left is NULL.
CREATE FUNCTION pg_temp.orvek_replace(v text, search text, replacement text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(CASE WHEN search IS NULL OR search = '' THEN v
                       ELSE replace(v, search, coalesce(replacement, '')) END, '')
$$;
CREATE FUNCTION pg_temp.orvek_replace(v numeric, search text, replacement text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.orvek_replace(pg_temp.orvek_text(v), search, replacement) $$;

-- TRIM, LTRIM and RTRIM: nothing left is NULL.
CREATE FUNCTION pg_temp.orvek_trim(v text, removed text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(btrim(v, removed), '') $$;
CREATE FUNCTION pg_temp.orvek_ltrim(v text, removed text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(ltrim(v, removed), '') $$;
CREATE FUNCTION pg_temp.orvek_rtrim(v text, removed text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(rtrim(v, removed), '') $$;
CREATE FUNCTION pg_temp.orvek_trim(v numeric, removed text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.orvek_trim(pg_temp.orvek_text(v), removed) $$;
CREATE FUNCTION pg_temp.orvek_ltrim(v numeric, removed text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.orvek_ltrim(pg_temp.orvek_text(v), removed) $$;
CREATE FUNCTION pg_temp.orvek_rtrim(v numeric, removed text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT pg_temp.orvek_rtrim(pg_temp.orvek_text(v), removed) $$;

-- MOD: a divisor of 0 gives the dividend back, where the server refuses.
CREATE FUNCTION pg_temp.orvek_mod(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN b = 0 THEN a ELSE mod(a, b) END $$;

-- REMAINDER: the dividend less the divisor times the whole number nearest
-- their quotient, the even one at a half; a divisor of 0 is refused.
CREATE FUNCTION pg_temp.orvek_remainder(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT a - b * CASE WHEN abs(a / b - trunc(a / b)) = 0.5 THEN 2 * round(a / b / 2) ELSE round(a / b) END
$$;

-- REGEXP_REPLACE: every match replaced; nothing left is NULL; a NULL
-- pattern leaves the text as it is.
CREATE FUNCTION pg_temp.orvek_regexp_replace(v text, pattern text, replacement text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN pattern IS NULL THEN v
                ELSE nullif(regexp_replace(v, pattern, coalesce(replacement, ''), 'g'), '') END
$$;

-- EXTRACT of a DATE: its year, month or day; Oracle refuses the time fields.
CREATE FUNCTION pg_temp.orvek_extract(field text, v timestamp) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF upper(field) NOT IN ('YEAR', 'MONTH', 'DAY') THEN
        RAISE EXCEPTION USING ERRCODE = '22023', MESSAGE = 'ORA-30076: invalid extract field for extract source';
    END IF;
    RETURN extract(year FROM v) * (upper(field) = 'YEAR')::integer
         + extract(month FROM v) * (upper(field) = 'MONTH')::integer
         + extract(day FROM v) * (upper(field) = 'DAY')::integer;
END $$;

-- BITAND of the integer parts; LENGTHB the bytes of the text; CHR the
-- character of a code; TRANSLATE with nothing left NULL.
CREATE FUNCTION pg_temp.orvek_bitand(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT (trunc(a)::bigint & trunc(b)::bigint)::numeric $$;
CREATE FUNCTION pg_temp.orvek_lengthb(v text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT octet_length(v)::numeric $$;
CREATE FUNCTION pg_temp.orvek_lengthb(v numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT octet_length(pg_temp.orvek_text(v))::numeric $$;
CREATE FUNCTION pg_temp.orvek_chr(code numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT chr(trunc(code)::integer) $$;
CREATE FUNCTION pg_temp.orvek_translate(v text, source text, target text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(translate(v, source, target), '') $$;

-- GREATEST and LEAST as Oracle's: the arguments compare as the first one's
-- kind (texts by their characters' codes), and one NULL among them makes
-- the answer NULL; the server's own skip NULLs.
CREATE FUNCTION pg_temp.orvek_greatest(a numeric, VARIADIC rest numeric[]) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN a IS NULL OR array_position(rest, NULL) IS NOT NULL THEN NULL
                ELSE (SELECT max(x) FROM unnest(array_prepend(a, rest)) x) END
$$;
CREATE FUNCTION pg_temp.orvek_greatest(a text, VARIADIC rest text[]) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN a IS NULL OR array_position(rest, NULL) IS NOT NULL THEN NULL
                ELSE (SELECT max(x COLLATE "C") FROM unnest(array_prepend(a, rest)) x) END
$$;
CREATE FUNCTION pg_temp.orvek_greatest(a timestamp, VARIADIC rest timestamp[]) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN a IS NULL OR array_position(rest, NULL) IS NOT NULL THEN NULL
                ELSE (SELECT max(x) FROM unnest(array_prepend(a, rest)) x) END
$$;
CREATE FUNCTION pg_temp.orvek_least(a numeric, VARIADIC rest numeric[]) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN a IS NULL OR array_position(rest, NULL) IS NOT NULL THEN NULL
                ELSE (SELECT min(x) FROM unnest(array_prepend(a, rest)) x) END
$$;
CREATE FUNCTION pg_temp.orvek_least(a text, VARIADIC rest text[]) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN a IS NULL OR array_position(rest, NULL) IS NOT NULL THEN NULL
                ELSE (SELECT min(x COLLATE "C") FROM unnest(array_prepend(a, rest)) x) END
$$;
CREATE FUNCTION pg_temp.orvek_least(a timestamp, VARIADIC rest timestamp[]) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN a IS NULL OR array_position(rest, NULL) IS NOT NULL THEN NULL
                ELSE (SELECT min(x) FROM unnest(array_prepend(a, rest)) x) END
$$;
)SQL";

} // namespace

// Call this once per session, with no transaction open. The script begins and commits its own
// transaction, so inside a caller's one it would commit or roll back that work too. The functions
// are made with plain CREATE FUNCTION, so a second call on the same session fails on the first
// name that exists, and the set already there stays as it was. A session opened in place of a lost
// one starts without them and needs its own call. The connection is only borrowed: it is not
// closed here, even on failure.
void OracleRuntime::Install(PGconn* connection)
{
    // The explicit block makes the set all or nothing, and SET LOCAL needs it: the quieter message
    // level lasts only until COMMIT, and outside a block it would have no effect. The order inside
    // the script matters as well. PostgreSQL by default checks the body of an SQL function when it
    // is created, so a helper must stand before its callers, as orvek_to_number and orvek_days
    // stand before the orvek_add overloads that use them. Calls between helpers carry the pg_temp
    // prefix because the server never looks for functions in the temporary schema by a bare name.
    const QByteArray script = QByteArrayLiteral("BEGIN;") + RuntimeSql + QByteArrayLiteral("COMMIT;");
    // PQexec is used because it accepts many statements in one string, which the parameterised
    // calls of libpq do not. It stops at the first statement that fails and hands back only the
    // last result, so this one result stands for the whole script: COMMIT's when all went well,
    // otherwise the error of the statement that failed. The text is read up to its first NUL, so
    // the script must hold none. It does hold accented letters, in orvek_next_day, which the
    // server reads in the connection's client encoding; that encoding has to match these bytes.
    PgResult result(PQexec(connection, script.constData()));
    // A null result means libpq could not send the script or ran out of memory, so there is no
    // server error to look at. Otherwise only PGRES_COMMAND_OK counts as success, because the last
    // statement is COMMIT, which returns no rows. A statement added after COMMIT would change what
    // this test sees: a select there would end with PGRES_TUPLES_OK and be taken for a failure. An
    // error halfway cannot be hidden by COMMIT, since the server skips the rest of the string
    // after an error.
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) {
        // After an error the explicit block is still open in its failed state, and the server
        // refuses further commands until it ends, so the rollback comes before the raise, which
        // leaves this function. It also removes the functions created before the failing one: if
        // the tenth CREATE fails, the nine before it go too. The outcome of the rollback is
        // dropped so that the script's own failure is the one reported; PQclear accepts the null
        // that a dead connection may give.
        PQclear(PQexec(connection, "ROLLBACK"));
        // The script's result is still valid here, since a libpq result lives apart from its
        // connection and the rollback did not touch it. The pointer is only lent: `result` keeps
        // ownership and frees it as the exception leaves the function. It can be null, in the case
        // where libpq gave no result at all.
        PgError::RaiseFromResult(connection, result.get());
    }
}

} // namespace db::postgres
