-- The role hexor-record-web checks certificates as (/verify/CODE, without
-- sign-in). It reads one entry by its UUID through hexor_verify_entry and
-- nothing else: it may not list the record, so a leaked password of it
-- reveals only entries whose UUID is already known (they are printed on the
-- certificates). Run as the record's owner after record-server-setup:
--   psql -v password="'...'" -f hexor-record-web-verify.sql postgresql://owner@records.example/workshop
CREATE OR REPLACE FUNCTION hexor_verify_entry(wanted uuid) RETURNS SETOF hexor_record
  LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, public, pg_temp
  AS $$ SELECT * FROM hexor_record WHERE uuid = wanted $$;
REVOKE ALL ON FUNCTION hexor_verify_entry(uuid) FROM PUBLIC;
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'hexor_verify') THEN
    CREATE ROLE hexor_verify LOGIN;
  END IF;
END
$$;
ALTER ROLE hexor_verify PASSWORD :password;
GRANT EXECUTE ON FUNCTION hexor_verify_entry(uuid) TO hexor_verify;
