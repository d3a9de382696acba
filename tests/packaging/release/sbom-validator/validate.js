// node validate.js FILE...: each file must be a CycloneDX 1.5 JSON bill of
// materials that the CycloneDX schema (strict: no unknown fields) accepts.
'use strict';
const fs = require('fs');
const { Validation } = require('@cyclonedx/cyclonedx-library');

const cycloneDxVersion = '1.5';

async function main(files) {
    if (files.length === 0) {
        throw new Error('usage: node validate.js FILE...');
    }
    const validator = new Validation.JsonStrictValidator(cycloneDxVersion);
    let failed = 0;
    for (const file of files) {
        const errors = await validator.validate(fs.readFileSync(file, 'utf8'));
        if (errors === null) {
            console.log(`${file}: valid CycloneDX ${cycloneDxVersion}`);
        } else {
            console.log(`${file}: not valid CycloneDX ${cycloneDxVersion}:\n${JSON.stringify(errors, null, 2)}`);
            failed++;
        }
    }
    return failed === 0 ? 0 : 1;
}

main(process.argv.slice(2)).then(
    (status) => process.exit(status),
    (error) => {
        console.error(error.message);
        process.exit(2);
    });
